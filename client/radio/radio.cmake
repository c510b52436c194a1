# Radio control: the radio objects and pair, the spot binding and pool, and the core's radio and
# spot operations.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Radiolib.h
  ${CMAKE_CURRENT_LIST_DIR}/Radiolib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spotlib.h
  ${CMAKE_CURRENT_LIST_DIR}/Spotlib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_radio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_spot.cpp)

# The driver binding's tests load the interface doubles and the frame's test drivers.
tovra_add_test(radiolib_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/radiolib_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/radiopair_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/radiocore_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/spots_test.cpp
  LIBS tovraclientcore tovraradioemu)
tovra_use_interface_doubles(radiolib_tests)
add_dependencies(radiolib_tests FrameTestRadio FrameTestRadioStripped FrameTestRadioNoConnect)
target_compile_definitions(radiolib_tests PRIVATE TOVRA_TEST_DRIVERS_DIR="${CMAKE_BINARY_DIR}/tests/drivers")
