# Strfcns: the shared text functions, a static library that the program, the contest modules and
# the device modules link without linking the program itself.
add_library(tovrastrfcns STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Strfcns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Strfcns_datetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Strfcns_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Strfcns_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Strfcns_files.cpp)
# Hidden, so that a module linking these functions still exports only its interface names.
set_target_properties(tovrastrfcns PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(tovrastrfcns PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovrastrfcns PUBLIC tovraplatform)

tovra_add_test(strfcns_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/strfcns_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/strfcns_datetime_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/strfcns_grid_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/strfcns_calls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/strfcns_files_test.cpp
  LIBS tovrastrfcns)
target_compile_definitions(strfcns_tests PRIVATE
  STRFCNS_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/strfcns")
