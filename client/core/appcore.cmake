# The application core of TovraClient (TTovraClientApp and the objects it owns), a static library
# that the program links; its tests run headless over small fixture installations.
add_library(tovraclientcore STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Appunit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_logs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_restart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_ports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_county.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Entryfacade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Coretext.cpp)
set_target_properties(tovraclientcore PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovraclientcore PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovraclientcore PUBLIC tovraplatform)
target_link_libraries(tovraclientcore PUBLIC tovrastrfcns)

# The subsystems' own objects that the core owns live in their folders and join the core library.
foreach(subsystem radio keyer gps commands)
  include(${CMAKE_CURRENT_LIST_DIR}/../${subsystem}/${subsystem}.cmake OPTIONAL)
endforeach()

file(GLOB appcore_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/appcore_*_test.cpp)
if(appcore_test_sources)
  # The tests build their small installations in temporary folders, as the core writes into them.
  tovra_add_test(appcore_tests SOURCES ${appcore_test_sources} LIBS tovraclientcore)
endif()

tovra_add_benchmark(appcore_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/appcore_bench.cpp LIBS tovraclientcore)
