# GPS and mobile county operation: the GPS values and the county timers that the core owns.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Gpslib.h
  ${CMAKE_CURRENT_LIST_DIR}/Gpslib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gpslog.h
  ${CMAKE_CURRENT_LIST_DIR}/Gpslog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_gps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gpsdisplay.h
  ${CMAKE_CURRENT_LIST_DIR}/Gpsdisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Countytimer.h
  ${CMAKE_CURRENT_LIST_DIR}/Countytimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Countyadvisory.h
  ${CMAKE_CURRENT_LIST_DIR}/Countyadvisory.cpp)

# Waypoints, distance and bearing, drive-path KML and GPX rows; the framework brings geodesy and the
# GPX reader, so that the program and the contest modules share one of each.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Waypoint.h
  ${CMAKE_CURRENT_LIST_DIR}/Waypoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Drivepath.h
  ${CMAKE_CURRENT_LIST_DIR}/Drivepath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Waypointset.h
  ${CMAKE_CURRENT_LIST_DIR}/Waypointset.cpp)
target_link_libraries(tovraclientcore PUBLIC tovraframework)
# The dialogs and the window's members join the main window's library once the core's folder has made it.
# (A deferred call reads its arguments when it runs, so the path is kept in a variable of its own.)
set(tovra_gps_window_fragment ${CMAKE_CURRENT_LIST_DIR}/gpswindow.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL include ${tovra_gps_window_fragment})
# County outlines and the scan of a planned route over the states; the state selection dialog.
include(${CMAKE_CURRENT_LIST_DIR}/countypolygons.cmake)

tovra_add_test(gps_display_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/gps_display_test.cpp LIBS tovraclientcore)
# County-line operation (its own fragment).
include(${CMAKE_CURRENT_LIST_DIR}/multicounty.cmake)
