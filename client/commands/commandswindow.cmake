# Keyboard commands in the main window: the holder of the command key table, the command layer's
# actions, Qt key events as key codes, and the window's own command functions.
target_sources(tovraclientmain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Assigncmd.h
  ${CMAKE_CURRENT_LIST_DIR}/Assigncmd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Commandactions.h
  ${CMAKE_CURRENT_LIST_DIR}/Commandactions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyevents.h
  ${CMAKE_CURRENT_LIST_DIR}/Keyevents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keydispatch.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_keys.cpp)

file(GLOB commands_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/commands_*_test.cpp)
if(commands_test_sources)
  tovra_add_test(commands_tests SOURCES ${commands_test_sources} LIBS tovraclientmain)
  target_compile_definitions(commands_tests PRIVATE TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
endif()
