# The county-line dialog and the main window's county-line members; the dialog's test runs the main
# window over the contest double, the fake keyer and the real call database.
set(tovra_multicounty_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(tovraclientmain PRIVATE
  ${tovra_multicounty_dir}/Multictyoper.h
  ${tovra_multicounty_dir}/Multictyoper.cpp
  ${tovra_multicounty_dir}/Countylineoperation.h
  ${tovra_multicounty_dir}/Countylineoperation.cpp
  ${tovra_multicounty_dir}/Tovraclientmain_multicounty.cpp)
if(DEFINED dupehost_definitions)
  tovra_add_test(multicounty_window_tests
    SOURCES ${tovra_multicounty_dir}/tests/multicounty_window_test.cpp
    LIBS tovraclientmain)
  tovra_use_interface_doubles(multicounty_window_tests)
  add_dependencies(multicounty_window_tests Dupestore)
  target_compile_definitions(multicounty_window_tests PRIVATE ${dupehost_definitions}
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
endif()
