# The full contest framework: free helpers, bands, exchange types, log records, geodesy and GPX,
# start rule and sessions, bonus records and module folders; linked into each contest module.
find_package(EXPAT REQUIRED)

set(TOVRA_FRAMEWORK_UNITS
  FwMessages FwText CallSigns LogLines TimeTools Vocabulary Geodesy GpxReader Bands ExchangeTypes
  CsvLogRecords AdifTags ContestStart ContestSessions BonusRecords ModuleFolders)
set(tovraframework_sources "")
foreach(unit ${TOVRA_FRAMEWORK_UNITS})
  list(APPEND tovraframework_sources ${CMAKE_CURRENT_LIST_DIR}/${unit}.cpp)
endforeach()

add_library(tovraframework STATIC ${tovraframework_sources})
set_target_properties(tovraframework PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovraframework PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovraframework PUBLIC tovraplatform PRIVATE EXPAT::EXPAT)

set(TOVRA_FRAMEWORK_TESTS fwtext_test callsigns_test loglines_test timetools_test geodesy_test
  bands_test exchangetypes_test csvadif_test conteststart_test sessions_test bonus_test modulefolders_test)
set(tovraframework_tests "")
foreach(unit ${TOVRA_FRAMEWORK_TESTS})
  list(APPEND tovraframework_tests ${CMAKE_CURRENT_LIST_DIR}/tests/${unit}.cpp)
endforeach()
if(tovraframework_tests)
  tovra_add_test(framework_tests SOURCES ${tovraframework_tests} LIBS tovraframework)
  target_compile_definitions(framework_tests PRIVATE
    FRAMEWORK_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data")
endif()

tovra_add_benchmark(framework_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/framework_bench.cpp LIBS tovraframework)
