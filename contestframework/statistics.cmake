# The statistics component of the contest modules: log reading and rate analysis, the report writers
# with their per-module options, the statistics dialog and the results viewer. A module links it and
# registers its options with the frame (RegisterStatistics).
set(TOVRA_STATISTICS_UNITS Rateanalyzer StatReports Showstats Selectstats)
set(tovrastatistics_sources "")
foreach(unit ${TOVRA_STATISTICS_UNITS})
  list(APPEND tovrastatistics_sources ${CMAKE_CURRENT_LIST_DIR}/${unit}.cpp)
endforeach()

add_library(tovrastatistics STATIC ${tovrastatistics_sources})
set_target_properties(tovrastatistics PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovrastatistics PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovrastatistics PUBLIC tovramoduleframe)

# The frame's test module offers the statistics of a QSO party.
if(TARGET FrameTestModule)
  target_link_libraries(FrameTestModule PRIVATE tovrastatistics)
endif()

file(GLOB tovrastatistics_tests ${CMAKE_CURRENT_LIST_DIR}/tests/stats_*.cpp)
if(tovrastatistics_tests)
  tovra_add_test(statistics_tests SOURCES ${tovrastatistics_tests} LIBS tovrastatistics ${CMAKE_DL_LIBS})
  add_dependencies(statistics_tests FrameTestModule)
  target_compile_definitions(statistics_tests PRIVATE
    STATS_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/statistics"
    FRAME_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/frame"
    FRAME_TEST_MODULE_DIR="${CMAKE_BINARY_DIR}/tests/frame"
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
endif()

tovra_add_benchmark(statistics_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/statistics_bench.cpp LIBS tovrastatistics)
