# The multiplier units of the contest framework: primary multipliers, multiplier and prefix sources,
# groups, the accumulator, county names and vicinity, exchange analysis and multiplier resolution.
set(TOVRA_MULT_UNITS
  MultHelpers MultMaps MultStatus MultSources MultModel MultExchange MultResolve MultAccumulator MultCounty
  PrefixSources)
set(tovramultipliers_sources "")
foreach(unit ${TOVRA_MULT_UNITS})
  list(APPEND tovramultipliers_sources ${CMAKE_CURRENT_LIST_DIR}/${unit}.cpp)
endforeach()

add_library(tovramultipliers STATIC ${tovramultipliers_sources})
set_target_properties(tovramultipliers PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovramultipliers PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovramultipliers PUBLIC tovraplatform tovrastrfcns)
if(TARGET tovraframework)
  target_link_libraries(tovramultipliers PUBLIC tovraframework)
endif()

file(GLOB tovramultipliers_tests ${CMAKE_CURRENT_LIST_DIR}/tests/mult_*.cpp)
list(FILTER tovramultipliers_tests EXCLUDE REGEX "mult_bench")
if(tovramultipliers_tests)
  tovra_add_test(mult_tests SOURCES ${tovramultipliers_tests} LIBS tovramultipliers)
  target_compile_definitions(mult_tests PRIVATE MULT_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/mult")
endif()
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tests/mult_bench.cpp)
  tovra_add_benchmark(mult_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/mult_bench.cpp LIBS tovramultipliers)
  if(TARGET mult_bench)
    target_compile_definitions(mult_bench PRIVATE MULT_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/mult")
  endif()
endif()
