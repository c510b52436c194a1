# Keyers: the driver binding, the left and right keyer with their restart file, the keyer pair, the
# keyer models of the device list, and the core's keyer facade; all join the core library.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Keyerlib.h
  ${CMAKE_CURRENT_LIST_DIR}/Keyerlib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyerpair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_keyer.cpp)

file(GLOB keyer_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/keyer_*_test.cpp)
if(keyer_test_sources)
  tovra_add_test(keyer_tests SOURCES ${keyer_test_sources} LIBS tovraclientcore)
  tovra_use_interface_doubles(keyer_tests)
endif()
