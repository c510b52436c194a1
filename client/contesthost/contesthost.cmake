# The contest-module host: the contest list, the module binding, the contest object and the core's
# contest services. Built into the application core's library so that the program gets them.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Contestlib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_contest.cpp)
target_link_libraries(tovraclientcore PUBLIC tovrainterfaces)
include(${CMAKE_CURRENT_LIST_DIR}/newcontest.cmake)  # new-contest dialog, contest start and resume
include(${CMAKE_CURRENT_LIST_DIR}/dupehost.cmake)  # call database, QSO logging, scoring sequence

file(GLOB contesthost_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/contesthost_*_test.cpp)
if(contesthost_test_sources)
  # The tests load the interface doubles as contest modules of small installations in temporary folders.
  tovra_add_test(contesthost_tests SOURCES ${contesthost_test_sources} LIBS tovraclientcore)
  tovra_use_interface_doubles(contesthost_tests)
  target_compile_definitions(contesthost_tests PRIVATE TOVRA_HAVE_PLATFORM_LOADER=1)
endif()

# Every demo contest opened through the host on a copy of bin/ with its real module.
tovra_add_test(demo_contests_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/democontests_test.cpp
  ${CMAKE_SOURCE_DIR}/client/logging/tests/Cabrillo3Check.cpp LIBS tovralogging)
# The Cabrillo header of every demo contest against the version 3 tables, an entry of its own.
add_test(NAME demo_contests_tests.cabrillo3 COMMAND demo_contests_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
set_tests_properties(demo_contests_tests.cabrillo3 PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED tovra_bin_layout
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVRA_BIN_DIR=${TOVRA_BIN_DIR};TOVRA_SOURCE_DIR=${CMAKE_SOURCE_DIR};GTEST_FILTER=Demo/DemoContestTest.EveryChoice*")
set_property(TEST demo_contests_tests APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-Demo/DemoContestTest.EveryChoice*")
# The modules' folders come after this one: their targets are looked up once every folder is read.
function(tovra_demo_contests_need_modules)
  foreach(module Vindle Harnel Mirrow Runnel Galvor Lindor Perrow Caldor Sweepstakes Ostrel Dashel DashelOld)
    if(TARGET ${module})
      add_dependencies(demo_contests_tests ${module})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tovra_demo_contests_need_modules)

tovra_add_benchmark(contesthost_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/contesthost_bench.cpp LIBS tovraclientcore)
