# The main window's shell: Help, File, Display and Options menus, user-supplied help, the About box,
# the small standing dialogs (operator identifier, panel order, device search), alerts and error log tools.
target_sources(tovraclientmain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shellmenus.h
  ${CMAKE_CURRENT_LIST_DIR}/Shellmenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shelldialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/Shelldialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Aboutunit.h
  ${CMAKE_CURRENT_LIST_DIR}/Aboutunit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Setuserid.h
  ${CMAKE_CURRENT_LIST_DIR}/Setuserid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reorderunit.h
  ${CMAKE_CURRENT_LIST_DIR}/Reorderunit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Userhelp.h
  ${CMAKE_CURRENT_LIST_DIR}/Userhelp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Finddevices.h
  ${CMAKE_CURRENT_LIST_DIR}/Finddevices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Audioalerts.h
  ${CMAKE_CURRENT_LIST_DIR}/Audioalerts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screensaver.h
  ${CMAKE_CURRENT_LIST_DIR}/Screensaver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Errorlogtools.h
  ${CMAKE_CURRENT_LIST_DIR}/Errorlogtools.cpp)
target_link_libraries(tovraclientmain PUBLIC tovralogging Qt6::DBus)

# Device drivers that talk to a pseudo-terminal, for the device-search tests.
set(shell_stub_dir ${CMAKE_BINARY_DIR}/tests/shell_drivers)
foreach(stub ShellStubRadio ShellStubKeyer ShellStubKeyerBlind)
  tovra_add_module(${stub} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/shell_stubdriver.cpp)
  target_include_directories(${stub} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${stub} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${shell_stub_dir})
endforeach()
target_compile_definitions(ShellStubKeyer PRIVATE SHELL_STUB_KEYER)
target_compile_definitions(ShellStubKeyerBlind PRIVATE SHELL_STUB_KEYER_BLIND)

file(GLOB shell_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/shell_*_test.cpp)
tovra_add_test(shell_tests
  SOURCES ${shell_test_sources} ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
  LIBS tovraclientmain util)
target_compile_definitions(shell_tests PRIVATE
  TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
  SHELL_DRIVER_DIR="${shell_stub_dir}"
  SHELL_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data")
add_dependencies(shell_tests ShellStubRadio ShellStubKeyer ShellStubKeyerBlind)
