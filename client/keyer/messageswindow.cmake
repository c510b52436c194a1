# The message engine works on the core and the entry processors, so it joins the main window's library
# with the window's members; its test runs over the fake keyer drivers.
target_sources(tovraclientmain PRIVATE
  ${tovra_keyer_dir}/Messageengine.h
  ${tovra_keyer_dir}/Messageengine.cpp
  ${tovra_keyer_dir}/Tovraclientmain_messages.cpp
  ${tovra_keyer_dir}/Tovraclientmain_msgpanel.cpp
  ${tovra_keyer_dir}/Messagepanels.h
  ${tovra_keyer_dir}/Messagepanels.cpp
  ${tovra_keyer_dir}/Keyerpanels.h
  ${tovra_keyer_dir}/Keyerpanels.cpp
  ${tovra_keyer_dir}/Keyermenus.h
  ${tovra_keyer_dir}/Keyermenus.cpp
  ${tovra_keyer_dir}/Keyerwindowsection.h
  ${tovra_keyer_dir}/Tovraclientmain_keyer.cpp
  ${tovra_keyer_dir}/Keyercommands.h
  ${tovra_keyer_dir}/Dialogparts.h
  ${tovra_keyer_dir}/Dialogparts.cpp
  ${tovra_keyer_dir}/Keyerparms.h
  ${tovra_keyer_dir}/Keyerparms.cpp
  ${tovra_keyer_dir}/Editmsg.h
  ${tovra_keyer_dir}/Editmsg.cpp
  ${tovra_keyer_dir}/Audiorecord.h
  ${tovra_keyer_dir}/Audiorecord.cpp
  ${tovra_keyer_dir}/Setqrzschedule.h
  ${tovra_keyer_dir}/Setqrzschedule.cpp
  ${tovra_keyer_dir}/Setidparameters.h
  ${tovra_keyer_dir}/Setidparameters.cpp
  ${tovra_keyer_dir}/Optionalrequest.h
  ${tovra_keyer_dir}/Optionalrequest.cpp)
tovra_add_test(messageengine_tests SOURCES ${tovra_keyer_dir}/tests/messageengine_test.cpp LIBS tovraclientmain)
tovra_use_interface_doubles(messageengine_tests)
tovra_add_test(messagewindow_tests SOURCES ${tovra_keyer_dir}/tests/messagewindow_test.cpp LIBS tovraclientmain)
# The default message files of the demo's contests, read where the source keeps them.
tovra_add_test(demo_messages_tests SOURCES ${tovra_keyer_dir}/tests/demo_messages_test.cpp LIBS tovraclientmain)
target_compile_definitions(demo_messages_tests PRIVATE TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
# The keyer side of the window and its dialogs over the fake keyer driver.
tovra_add_test(keyerwindow_tests SOURCES ${tovra_keyer_dir}/tests/keyerwindow_test.cpp LIBS tovraclientmain)
tovra_use_interface_doubles(keyerwindow_tests)
target_compile_definitions(keyerwindow_tests PRIVATE TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
# The message and command panels built and shown on their own: no main window.
tovra_add_test(message_panels_tests SOURCES ${tovra_keyer_dir}/tests/messagepanels_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)
