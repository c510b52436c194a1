# The GPS side of the main window: the waypoint definition and GPX conversion dialogs and the window's
# GPS members; the tests of waypoints, drive paths and both dialogs.
set(tovra_gps_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(tovraclientmain PRIVATE
  ${tovra_gps_dir}/Definewaypoints.h
  ${tovra_gps_dir}/Definewaypoints.cpp
  ${tovra_gps_dir}/Convertgpx.h
  ${tovra_gps_dir}/Convertgpx.cpp
  ${tovra_gps_dir}/Spellstatusform.h
  ${tovra_gps_dir}/Spellstatusform.cpp
  ${tovra_gps_dir}/Tovraclientmain_gps.cpp
  ${tovra_gps_dir}/Countytimeslist.h
  ${tovra_gps_dir}/Countytimeslist.cpp
  ${tovra_gps_dir}/Gpsrefreshsteps.h
  ${tovra_gps_dir}/Gpswindowsection.h
  ${tovra_gps_dir}/Gpsstatus.h
  ${tovra_gps_dir}/Gpsstatus.cpp
  ${tovra_gps_dir}/Gpspaint.h
  ${tovra_gps_dir}/Gpsdatapage.h
  ${tovra_gps_dir}/Gpsdatapage.cpp
  ${tovra_gps_dir}/Tovraclientmain_gpsstatus.cpp
  ${tovra_gps_dir}/Nextcountypanels.h
  ${tovra_gps_dir}/Nextcountypanels.cpp
  ${tovra_gps_dir}/Tovraclientmain_nextcounty.cpp
  ${tovra_gps_dir}/Countystatuspanels.h
  ${tovra_gps_dir}/Countystatuspanels.cpp
  ${tovra_gps_dir}/Tovraclientmain_countystatus.cpp
  ${tovra_gps_dir}/Selectgps.h
  ${tovra_gps_dir}/Selectgps.cpp
  ${tovra_gps_dir}/Countyresults.h
  ${tovra_gps_dir}/Countyresults.cpp
  ${tovra_gps_dir}/Countyforms.h
  ${tovra_gps_dir}/Countyforms.cpp
  ${tovra_gps_dir}/Gpsadvisories.h
  ${tovra_gps_dir}/Gpsadvisories.cpp
  ${tovra_gps_dir}/Tovraclientmain_advisory.cpp
  ${tovra_gps_dir}/Driverdisplay.h
  ${tovra_gps_dir}/Driverdisplay.cpp
  ${tovra_gps_dir}/Whereami.h
  ${tovra_gps_dir}/Whereami.cpp
  ${tovra_gps_dir}/Reportposition.h
  ${tovra_gps_dir}/Reportposition.cpp
  ${tovra_gps_dir}/Waypointtracking.h
  ${tovra_gps_dir}/Waypointtracking.cpp
  ${tovra_gps_dir}/Setgps.h
  ${tovra_gps_dir}/Setgps.cpp
  ${tovra_gps_dir}/Driverserver.h
  ${tovra_gps_dir}/Driverserver.cpp
  ${tovra_gps_dir}/Tovraclientmain_driver.cpp
  ${tovra_gps_dir}/Gpstools.h
  ${tovra_gps_dir}/Gpstools.cpp
  ${tovra_gps_dir}/Tovraclientmain_gpstools.cpp)

find_package(EXPAT REQUIRED)  # the tests read the written KML back with the XML parser
tovra_add_test(waypoint_tests
  SOURCES ${tovra_gps_dir}/tests/waypoint_test.cpp ${tovra_gps_dir}/tests/drivepath_test.cpp
  LIBS tovraclientcore EXPAT::EXPAT)
target_compile_definitions(waypoint_tests PRIVATE GPS_TEST_DATA="${tovra_gps_dir}/tests/data")

tovra_add_test(waypoint_window_tests
  SOURCES ${tovra_gps_dir}/tests/waypoint_window_test.cpp
  LIBS tovraclientmain EXPAT::EXPAT)
target_compile_definitions(waypoint_window_tests PRIVATE
  GPS_TEST_DATA="${tovra_gps_dir}/tests/data"
  TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")

# The GPS objects through the core, with the receiver module fed on a pseudo-terminal.
tovra_add_test(gps_objects_tests
  SOURCES ${tovra_gps_dir}/tests/gps_objects_test.cpp
  LIBS tovraclientcore util)
add_dependencies(gps_objects_tests Gnomon)
target_compile_definitions(gps_objects_tests PRIVATE GNOMON_MODULE="$<TARGET_FILE:Gnomon>")

tovra_add_test(gps_window_tests
  SOURCES ${tovra_gps_dir}/tests/gps_window_test.cpp
  LIBS tovraclientmain)
target_compile_definitions(gps_window_tests PRIVATE TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")

tovra_add_test(gps_navigation_tests
  SOURCES ${tovra_gps_dir}/tests/gps_navigation_test.cpp
  LIBS tovraclientcore)
tovra_use_interface_doubles(gps_navigation_tests)
target_compile_definitions(gps_navigation_tests PRIVATE TOVRA_HAVE_PLATFORM_LOADER=1)

tovra_add_test(gps_log_tests
  SOURCES ${tovra_gps_dir}/tests/gps_log_test.cpp
  LIBS tovraclientcore)

# The summary data file after a contest through the state QSO party module and the real call database.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND DEFINED dupehost_definitions)
  tovra_add_test(summary_data_tests SOURCES ${tovra_gps_dir}/tests/summary_data_test.cpp LIBS tovraclientcore)
  tovra_use_interface_doubles(summary_data_tests)
  add_dependencies(summary_data_tests Dupestore Vindle)
  target_compile_definitions(summary_data_tests PRIVATE ${dupehost_definitions}
    VINDLE_MODULE="$<TARGET_FILE:Vindle>" TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
endif()

# The server's GPS relayed by the team server on loopback to the main window.
tovra_add_test(gps_relay_tests
  SOURCES ${tovra_gps_dir}/tests/gps_relay_test.cpp
  LIBS tovraclientmain util)
target_compile_definitions(gps_relay_tests PRIVATE
  LOGGING_TEST_DATA="${CMAKE_SOURCE_DIR}/client/logging/tests/data"
  TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServer>")
add_dependencies(gps_relay_tests TovraTeamServer)

# The GPS status side of the window: the receiver on a pseudo-terminal, the contest double's answers.
tovra_add_test(gps_status_window_tests
  SOURCES ${tovra_gps_dir}/tests/gps_status_window_test.cpp
  LIBS tovraclientmain util)
tovra_use_interface_doubles(gps_status_window_tests)
add_dependencies(gps_status_window_tests Gnomon)
target_compile_definitions(gps_status_window_tests PRIVATE TOVRA_HAVE_PLATFORM_LOADER=1
  GNOMON_MODULE="$<TARGET_FILE:Gnomon>" TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")

# One GPS display refresh against the contest double.
tovra_add_benchmark(gps_status_bench SOURCES ${tovra_gps_dir}/tests/gps_status_bench.cpp LIBS tovraclientmain)
if(TARGET gps_status_bench)
  tovra_use_interface_doubles(gps_status_bench)
endif()

# County advisories, county symbols in messages, the county dialogs and the bonus window.
tovra_add_test(county_advisory_tests
  SOURCES ${tovra_gps_dir}/tests/county_advisory_test.cpp
  LIBS tovraclientmain)
tovra_use_interface_doubles(county_advisory_tests)
target_compile_definitions(county_advisory_tests PRIVATE TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
  TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")

# The GPS menu's extras: driver display server on loopback, navigator dialog, Where Am I, waypoint
# tracking, GPS parameters, the clock setter.
tovra_add_test(gps_extras_window_tests
  SOURCES ${tovra_gps_dir}/tests/gps_extras_window_test.cpp
  LIBS tovraclientmain)
target_compile_definitions(gps_extras_window_tests PRIVATE TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")

# The contest's tools menu against the contest double.
tovra_add_test(gps_tools_window_tests
  SOURCES ${tovra_gps_dir}/tests/gps_tools_window_test.cpp
  LIBS tovraclientmain)
tovra_use_interface_doubles(gps_tools_window_tests)
target_compile_definitions(gps_tools_window_tests PRIVATE TOVRA_HAVE_PLATFORM_LOADER=1)

# "Report Position" on the fake keyer.
tovra_add_test(gps_report_window_tests
  SOURCES ${tovra_gps_dir}/tests/gps_report_window_test.cpp
  LIBS tovraclientmain)
tovra_use_interface_doubles(gps_report_window_tests)
target_compile_definitions(gps_report_window_tests PRIVATE TOVRA_HAVE_PLATFORM_LOADER=1
  TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")

# The county the window shows on a drive of the demo party, through the real state QSO party module.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  tovra_add_test(county_window_tests SOURCES ${tovra_gps_dir}/tests/county_window_test.cpp LIBS tovraclientmain)
  target_compile_definitions(county_window_tests PRIVATE
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
  add_dependencies(county_window_tests Vindle Dupestore)
endif()

# A local receiver in the running window over the demo party: connected from the GPS menu through the
# ports dialog, a drive across a county line, the GPS logs and the next start's continuation question;
# every device of a session (receiver, daemon keyer, radio emulator, spot feed) back after a restart.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt)
  tovra_add_test(gps_local_window_tests
    SOURCES ${tovra_gps_dir}/tests/gps_local_window_test.cpp
    LIBS tovraclientmain tovraradioemu util)
  add_dependencies(gps_local_window_tests Gnomon Vindle Dupestore Roamer Ambry Rellick Harkline)
  target_compile_definitions(gps_local_window_tests PRIVATE TOVRA_HAVE_PLATFORM_LOADER=1
    ROAMER_PROGRAM="$<TARGET_FILE:Roamer>"
    AMBRY_MODULE="$<TARGET_FILE:Ambry>" RELLICK_MODULE="$<TARGET_FILE:Rellick>" HARKLINE_MODULE="$<TARGET_FILE:Harkline>"
    GNOMON_MODULE="$<TARGET_FILE:Gnomon>" TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>" DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so"
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
endif()

# The GPS data page built and shown on its own: the core's library and the page, no main window.
tovra_add_test(gps_data_page_tests
  SOURCES ${tovra_gps_dir}/tests/gps_data_page_test.cpp ${tovra_gps_dir}/Gpsdatapage.cpp
    ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
  LIBS tovraclientcore Qt6::Widgets)

# The next county panels and the county status panels built on their own: the core over the contest
# double and bare controls, no main window.
tovra_add_test(county_panels_tests
  SOURCES ${tovra_gps_dir}/tests/county_panels_test.cpp ${tovra_gps_dir}/Nextcountypanels.cpp
    ${tovra_gps_dir}/Countystatuspanels.cpp ${tovra_gps_dir}/Countyresults.cpp
    ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
  LIBS tovraclientcore Qt6::Widgets)
tovra_use_interface_doubles(county_panels_tests)
target_compile_definitions(county_panels_tests PRIVATE TOVRA_HAVE_PLATFORM_LOADER=1)
# The driver display server on its own: the core's library, the driver's dialogs and the server, no main window.
find_package(Qt6 REQUIRED COMPONENTS Test)  # the test waits on the loopback display with QTest::qWaitFor
tovra_add_test(driver_server_tests
  SOURCES ${tovra_gps_dir}/tests/driver_server_test.cpp ${tovra_gps_dir}/Driverserver.cpp
    ${tovra_gps_dir}/Driverdisplay.cpp ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
  LIBS tovralogging Qt6::Widgets Qt6::Network Qt6::Test)

# The GPS menu's extras on their own: the window's library for the GPS dialogs, no main window.
tovra_add_test(gps_tools_tests
  SOURCES ${tovra_gps_dir}/tests/gps_tools_test.cpp ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
  LIBS tovraclientmain)

# The window's GPS objects on their own: the county times, the GPS status side, the county advisories
# and county-line operation over bare controls and the core, no main window.
tovra_add_test(gps_window_objects_tests
  SOURCES ${tovra_gps_dir}/tests/gps_window_objects_test.cpp
  LIBS tovraclientmain)
target_compile_definitions(gps_window_objects_tests PRIVATE TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
