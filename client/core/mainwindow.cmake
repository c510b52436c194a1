# The main window TfmTovraClientMain: one class, its member functions in one source file per subsystem.
add_library(tovraclientmain STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain.cpp)
set_target_properties(tovraclientmain PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovraclientmain PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovraclientmain PUBLIC tovraplatform Qt6::Widgets)

# The window in this process, and the program started as its own process from build/bin.
tovra_add_test(mainwindow_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_program_test.cpp
  LIBS tovraclientmain)
target_compile_definitions(mainwindow_tests PRIVATE
  TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
  TOVRACLIENT_PROGRAM="$<TARGET_FILE:TovraClient>"
  TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
add_dependencies(mainwindow_tests TovraClient)
