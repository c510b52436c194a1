# The main program's county outlines on the shared polygon core, the route scan over the states, and
# the state selection dialog that the new-contest dialog opens.
find_package(EXPAT REQUIRED)
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Countypolygons.h
  ${CMAKE_CURRENT_LIST_DIR}/Countypolygons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Routescan.h
  ${CMAKE_CURRENT_LIST_DIR}/Routescan.cpp)
target_link_libraries(tovraclientcore PUBLIC tovrapolygons PRIVATE EXPAT::EXPAT)

# The dialog joins the main window's library, which client/core makes after the core's fragments.
function(tovra_county_polygon_forms)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  target_sources(tovraclientmain PRIVATE ${here}/Stateselect.h ${here}/Stateselect.cpp)
  file(GLOB tests ${here}/tests/countypolygons_*_test.cpp)
  if(NOT tests)
    return()
  endif()
  tovra_add_test(countypolygons_tests
    SOURCES ${tests} ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
    LIBS tovraclientmain EXPAT::EXPAT)
  # Both programs' answers side by side: the party module's county location joins this test.
  if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/Statemethods.cpp)
    target_sources(countypolygons_tests PRIVATE
      ${CMAKE_SOURCE_DIR}/contests/vindle/Polyunit.cpp ${CMAKE_SOURCE_DIR}/contests/vindle/Statemethods.cpp)
    target_link_libraries(countypolygons_tests PRIVATE tovraframework)
  endif()
  target_compile_definitions(countypolygons_tests PRIVATE
    POLYGON_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/polygons/tests/data/counties/"
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
  tovra_add_benchmark(countypolygons_bench SOURCES ${here}/tests/countypolygons_bench.cpp LIBS tovraclientcore)
endfunction()
cmake_language(DEFER CALL tovra_county_polygon_forms)
