# The main window TfmTovraClientMain (one class, its member functions in one source file per
# subsystem), the splash and start windows, and the standing dialogs created from one table.
add_library(tovraclientmain STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_threads.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_threads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Standingforms.h
  ${CMAKE_CURRENT_LIST_DIR}/Standingforms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Splashunit.h
  ${CMAKE_CURRENT_LIST_DIR}/Splashunit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Startunit.h
  ${CMAKE_CURRENT_LIST_DIR}/Startunit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Wizard.h
  ${CMAKE_CURRENT_LIST_DIR}/Wizard.cpp)
set_target_properties(tovraclientmain PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovraclientmain PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovraclientmain PUBLIC tovraclientcore tovraplatform Qt6::Widgets)

# The window in this process, and the program started as its own process from build/bin.
tovra_add_test(mainwindow_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_forms_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_program_test.cpp
  LIBS tovraclientmain)
target_compile_definitions(mainwindow_tests PRIVATE
  TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
  TOVRACLIENT_PROGRAM="$<TARGET_FILE:TovraClient>"
  TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
add_dependencies(mainwindow_tests TovraClient)
