# Keyboard commands in the main window: the holder of the command key table, the command layer's
# actions, the key dispatch and the window's own command functions.
target_sources(tovraclientmain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Assigncmd.h
  ${CMAKE_CURRENT_LIST_DIR}/Assigncmd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Commandactions.h
  ${CMAKE_CURRENT_LIST_DIR}/Commandactions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Commandsupport.h
  ${CMAKE_CURRENT_LIST_DIR}/Commandswindowsection.h
  ${CMAKE_CURRENT_LIST_DIR}/Keydispatch.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_announce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_gpscmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_radiocmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_viewcmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Windowkeys.h
  ${CMAKE_CURRENT_LIST_DIR}/Windowkeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keywork.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Assignkeys.h
  ${CMAKE_CURRENT_LIST_DIR}/Assignkeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyemulationform.h
  ${CMAKE_CURRENT_LIST_DIR}/Keyemulationform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Qsyconfigure.h
  ${CMAKE_CURRENT_LIST_DIR}/Qsyconfigure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyassignpanel.h
  ${CMAKE_CURRENT_LIST_DIR}/Keyassignpanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_keyassign.cpp)

file(GLOB commands_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/commands_*_test.cpp)
if(commands_test_sources)
  tovra_add_test(commands_tests SOURCES ${commands_test_sources} LIBS tovraclientmain)
  target_compile_definitions(commands_tests PRIVATE TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
                             TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
endif()

# Over the demo installation, which needs the party module and the call database.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  tovra_add_benchmark(keys_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/keys_bench.cpp LIBS tovraclientmain)
endif()
if(TARGET keys_bench)
  target_compile_definitions(keys_bench PRIVATE
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
  add_dependencies(keys_bench Vindle Dupestore)
endif()

# The logging and ending commands over the demo party with the real party module and call database.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  tovra_add_test(commands_endings_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/endings_window_test.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/tests/messages_window_test.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/tests/radio_window_test.cpp LIBS tovraclientmain)
  tovra_use_interface_doubles(commands_endings_tests)
  target_compile_definitions(commands_endings_tests PRIVATE
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
  add_dependencies(commands_endings_tests Vindle Dupestore)
endif()

# A radio tracked by hand over the demo party: manual tracking connects one of the Icom driver's models.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt
   AND EXISTS ${CMAKE_SOURCE_DIR}/devices/pavik/CMakeLists.txt)
  tovra_add_test(commands_handtracked_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/handtracked_window_test.cpp
                 LIBS tovraclientmain)
  tovra_use_interface_doubles(commands_handtracked_tests)
  target_compile_definitions(commands_handtracked_tests PRIVATE
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so"
    PAVIK_MODULE="${TOVRA_BIN_DIR}/Pavik.so")
  add_dependencies(commands_handtracked_tests Vindle Dupestore Pavik)
endif()

# The key assignment, NA emulation and quick mode QSY dialogs on the window over the demo installation.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  tovra_add_test(commands_keyassign_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/keyassign_window_test.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/tests/keyassign_program_test.cpp LIBS tovraclientmain)
  tovra_use_interface_doubles(commands_keyassign_tests)
  target_compile_definitions(commands_keyassign_tests PRIVATE
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
  add_dependencies(commands_keyassign_tests Vindle Dupestore)
endif()

# The previous-QSO fills' lookups at several log sizes.
tovra_add_benchmark(prevqso_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/prevqso_bench.cpp LIBS tovralogging)

# The key assignment panel built and shown on its own: no main window.
tovra_add_test(key_assign_panel_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/keyassignpanel_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)

# The key dispatch built and driven on its own: no main window.
tovra_add_test(window_keys_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/windowkeys_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)
