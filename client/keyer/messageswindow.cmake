# The message engine works on the core and the entry processors, so it joins the main window's library
# with the window's members; its test runs over the fake keyer drivers.
target_sources(tovraclientmain PRIVATE
  ${tovra_keyer_dir}/Messageengine.h
  ${tovra_keyer_dir}/Messageengine.cpp
  ${tovra_keyer_dir}/Tovraclientmain_messages.cpp)
tovra_add_test(messageengine_tests SOURCES ${tovra_keyer_dir}/tests/messageengine_test.cpp LIBS tovraclientmain)
tovra_use_interface_doubles(messageengine_tests)
tovra_add_test(messagewindow_tests SOURCES ${tovra_keyer_dir}/tests/messagewindow_test.cpp LIBS tovraclientmain)
