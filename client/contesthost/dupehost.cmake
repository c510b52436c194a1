# The call database binding, the logging of a QSO through the core, the scoring sequence of a log
# line and the spelling status: part of the application core's library.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Dupelib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_dupe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scoring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spellstatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spellstatus_app.cpp)

# A small contest module that logs and replays real lines, for the tests and benchmarks of the
# call database side (the interface doubles answer one fixed text per export).
set(dupehost_module_dir ${CMAKE_BINARY_DIR}/tests/dupehost)
add_library(DupehostContest MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/dupehost_contest_module.cpp)
tovra_module_exports(DupehostContest contest ONLY
  SETRESTARTFILENAME OPENCONTESTDATA CLOSECONTESTDATA NUMBANDS BANDNAMEATINDEX NUMMODES MODEATINDEX GETDUPETYPE
  GETCALLDATAFILENAME SETRADIOLOGPARMS LOGQSO PARSESTRTODUPECHECKCALL LOGVIEWTORESTARTLINE ADDQSOPOINTS
  MARKMULTFROMCSV GETTOTALSCORE GETMULTCOUNT SETSTATESELECTFILE)
target_link_libraries(DupehostContest PRIVATE tovrainterfaces)
set_target_properties(DupehostContest PROPERTIES
  PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY ${dupehost_module_dir}
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

set(dupehost_definitions
  DUPEHOST_MODULE_DIR="${dupehost_module_dir}"
  DUPESTORE_MODULE_DIR="${TOVRA_BIN_DIR}"
  DUPEHOST_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data")

file(GLOB dupehost_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/dupehost_*_test.cpp)
if(dupehost_test_sources)
  tovra_add_test(dupehost_tests SOURCES ${dupehost_test_sources} LIBS tovraclientcore)
  tovra_use_interface_doubles(dupehost_tests)
  add_dependencies(dupehost_tests Dupestore DupehostContest)
  target_compile_definitions(dupehost_tests PRIVATE ${dupehost_definitions})
  # A contest logged live and replayed with the real state QSO party module, over the demo
  # installation and the module's own test installation.
  if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt)
    target_compile_definitions(dupehost_tests PRIVATE
      VINDLE_MODULE="$<TARGET_FILE:Vindle>"
      VINDLE_TEST_DATA="${CMAKE_SOURCE_DIR}/contests/vindle/tests/data"
      TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
    add_dependencies(dupehost_tests Vindle)
  endif()
endif()

tovra_add_benchmark(dupehost_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/dupehost_bench.cpp LIBS tovraclientcore)
if(TARGET dupehost_bench)
  add_dependencies(dupehost_bench Dupestore DupehostContest)
  target_compile_definitions(dupehost_bench PRIVATE ${dupehost_definitions})
endif()
