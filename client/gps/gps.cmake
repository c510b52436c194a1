# GPS and mobile county operation: the GPS values and the county timers that the core owns.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Gpslib.h
  ${CMAKE_CURRENT_LIST_DIR}/Countytimer.h
  ${CMAKE_CURRENT_LIST_DIR}/Countytimer.cpp)

# County outlines and the scan of a planned route over the states; the state selection dialog.
include(${CMAKE_CURRENT_LIST_DIR}/countypolygons.cmake)
