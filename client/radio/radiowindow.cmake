# The radio side of the main window and its tests through the window.
target_sources(tovraclientmain PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_radio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Radiowindowsection.h
  ${CMAKE_CURRENT_LIST_DIR}/Ports.cpp ${CMAKE_CURRENT_LIST_DIR}/Ports.h
  ${CMAKE_CURRENT_LIST_DIR}/Radiodriverwindows.cpp ${CMAKE_CURRENT_LIST_DIR}/Radiodriverwindows.h
  ${CMAKE_CURRENT_LIST_DIR}/Radiostrip.cpp ${CMAKE_CURRENT_LIST_DIR}/Radiostrip.h
  ${CMAKE_CURRENT_LIST_DIR}/Radiotracking.h
  ${CMAKE_CURRENT_LIST_DIR}/Spotcon.cpp ${CMAKE_CURRENT_LIST_DIR}/Spotcon.h
  ${CMAKE_CURRENT_LIST_DIR}/Warnnofreq.cpp ${CMAKE_CURRENT_LIST_DIR}/Warnnofreq.h
  ${CMAKE_CURRENT_LIST_DIR}/Manfreqmode.cpp ${CMAKE_CURRENT_LIST_DIR}/Manfreqmode.h)

file(GLOB radio_window_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/radio_window_*_test.cpp)
if(radio_window_test_sources)
  tovra_add_test(radio_window_tests SOURCES ${radio_window_test_sources} LIBS tovraclientmain tovraradioemu)
  add_dependencies(radio_window_tests FrameTestRadio Merrin)
  tovra_use_interface_doubles(radio_window_tests)
  target_compile_definitions(radio_window_tests PRIVATE TOVRA_TEST_DRIVERS_DIR="${CMAKE_BINARY_DIR}/tests/drivers"
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
endif()

# The radio strip on its own over a host widget and a core, without the main window.
tovra_add_test(radio_strip_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/radiostrip_test.cpp LIBS tovraclientmain)
add_dependencies(radio_strip_tests FrameTestRadio)
tovra_use_interface_doubles(radio_strip_tests)
target_compile_definitions(radio_strip_tests PRIVATE TOVRA_TEST_DRIVERS_DIR="${CMAKE_BINARY_DIR}/tests/drivers")

# The spot, keyer and radio roads through the window over the demo party: the spot source module on a
# pseudo-terminal, the team server, the fake keyer and the stub radio driver.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt
   AND EXISTS ${CMAKE_SOURCE_DIR}/devices/harkline/CMakeLists.txt)
  tovra_add_test(radio_road_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/road_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/onair_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/brantor_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/brantor_dialogs_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/tworadios_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/keyer_speed_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/reportedmode_window_test.cpp
    LIBS tovraclientmain tovraradioemu)
  tovra_use_interface_doubles(radio_road_tests)
  target_compile_definitions(radio_road_tests PRIVATE
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so"
    HARKLINE_MODULE="$<TARGET_FILE:Harkline>"
    PAVIK_MODULE="$<TARGET_FILE:Pavik>"
    AMBRY_MODULE="$<TARGET_FILE:Ambry>"
    RELLICK_MODULE="$<TARGET_FILE:Rellick>"
    BRANTOR_MODULE="$<TARGET_FILE:Brantor>"
    MERRIN_MODULE="$<TARGET_FILE:Merrin>"
    CORVEL_MODULE="$<TARGET_FILE:Corvel>"
    LOGGING_TEST_DATA="${CMAKE_SOURCE_DIR}/client/logging/tests/data"
    TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServer>")
  add_dependencies(radio_road_tests Vindle Dupestore Harkline Pavik Ambry Rellick Brantor Merrin Corvel TovraTeamServer)
  # Most of these tests wait on radios, keyers and their time-outs rather than work: CTest entries of a
  # fixture or a part of one let them wait side by side; the plain entry runs every fixture not named
  # here. An entry is its name, "|" and its test filter.
  set(road_entries
    "OnAirWindowTest.FollowingTheRadio|OnAirWindowTest.TheFrequencyBox*:OnAirWindowTest.TheHealthCheck*:OnAirWindowTest.TheDaemon*"
    "OnAirWindowTest|OnAirWindowTest.*-OnAirWindowTest.TheFrequencyBox*:OnAirWindowTest.TheHealthCheck*:OnAirWindowTest.TheDaemon*"
    "KeyerSpeedWindowTest.DaemonSpeeds|KeyerSpeedWindowTest.TheRadiosKeyerFollows*"
    "KeyerSpeedWindowTest|KeyerSpeedWindowTest.*-KeyerSpeedWindowTest.TheRadiosKeyerFollows*"
    "BrantorWindowTest.K3|BrantorWindowTest.TheDemoK3*:BrantorWindowTest.TheK3Panel*"
    "BrantorWindowTest|BrantorWindowTest.*-BrantorWindowTest.TheDemoK3*:BrantorWindowTest.TheK3Panel*"
    "BrantorDialogsWindowTest|BrantorDialogsWindowTest.*"
    "TwoRadiosWindowTest|TwoRadiosWindowTest.*"
    "ReportedModeWindowTest|ReportedModeWindowTest.*")
  set(road_named OnAirWindowTest.* KeyerSpeedWindowTest.* BrantorWindowTest.* BrantorDialogsWindowTest.* TwoRadiosWindowTest.*
    ReportedModeWindowTest.*)
  list(JOIN road_named ":" road_others)
  set_property(TEST radio_road_tests APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${road_others}")
  foreach(entry ${road_entries})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 entry_name)
    list(GET parts 1 entry_filter)
    add_test(NAME radio_road_tests.${entry_name} COMMAND radio_road_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # COST: the longest entries start first, also on a fresh clone with no timings of an earlier run.
    set_tests_properties(radio_road_tests.${entry_name} PROPERTIES TIMEOUT 300 LABELS window FIXTURES_REQUIRED tovra_bin_layout COST 50
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVRA_BIN_DIR=${TOVRA_BIN_DIR};TOVRA_SOURCE_DIR=${CMAKE_SOURCE_DIR};GTEST_FILTER=${entry_filter}")
  endforeach()
endif()
