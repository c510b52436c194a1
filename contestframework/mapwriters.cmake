# The map and web writers: KML pieces, activity page pieces, the activity processor and the county and
# grid outlines. A module hands in its county outlines through TCountyMapSource.
set(tovramapwriters_sources "")
foreach(unit WebText KmlPieces ActivityPages ActivityProcessor CountyOutlines)
  list(APPEND tovramapwriters_sources ${CMAKE_CURRENT_LIST_DIR}/${unit}.cpp)
endforeach()
add_library(tovramapwriters STATIC ${tovramapwriters_sources})
set_target_properties(tovramapwriters PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovramapwriters PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovramapwriters PUBLIC tovraframework tovraplatform)

find_package(EXPAT REQUIRED)
find_package(LibXml2 REQUIRED)
tovra_add_test(mapwriters_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/kmlpieces_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/activitypages_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/activityprocessor_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/countyoutlines_test.cpp
  LIBS tovramapwriters EXPAT::EXPAT LibXml2::LibXml2)
target_compile_definitions(mapwriters_tests PRIVATE MAPWRITERS_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/mapwriters")
