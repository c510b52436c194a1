# The new-contest dialog and the start of a contest from it, the main window's contest start, resume,
# contest user interface and contest menu, and the QSY request dialog.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Startcontest.h
  ${CMAKE_CURRENT_LIST_DIR}/Startcontest.cpp)
target_sources(tovraclientmain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Newcontest.h
  ${CMAKE_CURRENT_LIST_DIR}/Newcontest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../core/Qsyrequest.h
  ${CMAKE_CURRENT_LIST_DIR}/../core/Qsyrequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../core/Contestmenu.h
  ${CMAKE_CURRENT_LIST_DIR}/../core/Contestmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../core/Tovraclientmain_contest.cpp)
target_link_libraries(tovraclientmain PUBLIC tovralogging)

file(GLOB newcontest_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/newcontest_*_test.cpp)
if(newcontest_test_sources AND COMMAND tovra_use_interface_doubles)
  # Offscreen runs of the dialog and the window over throw-away installations: the stub contest module
  # and the demo installation with the real state QSO party module.
  tovra_add_test(newcontest_tests
    SOURCES ${newcontest_test_sources} ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
    LIBS tovraclientmain)
  tovra_use_interface_doubles(newcontest_tests)
  target_compile_definitions(newcontest_tests PRIVATE
    NEWCONTEST_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data"
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
  if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt)
    target_compile_definitions(newcontest_tests PRIVATE VINDLE_MODULE="$<TARGET_FILE:Vindle>")
    add_dependencies(newcontest_tests Vindle)
  endif()
endif()

# The contest's own menu, the radios' mode menus and the contest journal on their own.
tovra_add_test(contest_menu_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/../core/tests/contestmenu_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)
