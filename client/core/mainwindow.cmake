# The main window TfmTovraClientMain (one class, its member functions in one source file per
# subsystem), the splash and start windows, and the standing dialogs created from one table.
add_library(tovraclientmain STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain.h
  ${CMAKE_CURRENT_LIST_DIR}/Mainwindowcontrols.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_threads.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_threads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Windowthreads.h
  ${CMAKE_CURRENT_LIST_DIR}/Windowthreads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Standingforms.h
  ${CMAKE_CURRENT_LIST_DIR}/Standingforms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Splashunit.h
  ${CMAKE_CURRENT_LIST_DIR}/Splashunit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Startunit.h
  ${CMAKE_CURRENT_LIST_DIR}/Startunit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Wizard.h
  ${CMAKE_CURRENT_LIST_DIR}/Wizard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Wizard_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Wizard_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Wizardcontrols.h
  ${CMAKE_CURRENT_LIST_DIR}/Tovraclientmain_wizard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Setupactions.h
  ${CMAKE_CURRENT_LIST_DIR}/Setupactions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sessionclock.h
  ${CMAKE_CURRENT_LIST_DIR}/Sessionclock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Setuptimestamp.h
  ${CMAKE_CURRENT_LIST_DIR}/Setuptimestamp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bandedges.h
  ${CMAKE_CURRENT_LIST_DIR}/Bandedges.cpp)
set_target_properties(tovraclientmain PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovraclientmain PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovraclientmain PUBLIC tovraclientcore tovraplatform Qt6::Widgets)

# The window in this process, and the program started as its own process from build/bin.
tovra_add_test(mainwindow_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_forms_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainwindow_program_test.cpp
  LIBS tovraclientmain)
target_compile_definitions(mainwindow_tests PRIVATE
  TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
  TOVRACLIENT_PROGRAM="$<TARGET_FILE:TovraClient>"
  TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
add_dependencies(mainwindow_tests TovraClient)

# The window's threads and events on their own.
tovra_add_test(window_threads_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/windowthreads_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)

# The menu census's own wait for what an item set going on other threads.
tovra_add_test(census_threads_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/census_threads_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)

# The configuration wizard, its set-up pages and dialogs, over a core whose contest module is the stub.
file(GLOB wizard_test_sources ${CMAKE_CURRENT_LIST_DIR}/tests/wizard_*_test.cpp)
tovra_add_test(wizard_tests SOURCES ${wizard_test_sources} LIBS tovraclientmain)
target_compile_definitions(wizard_tests PRIVATE TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
tovra_use_interface_doubles(wizard_tests)
# The wizard's road to a new contest over the demo installation with its Field Day module and call database.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/caldor/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  target_compile_definitions(wizard_tests PRIVATE
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    CALDOR_MODULE="${TOVRA_BIN_DIR}/ContestDefns/Caldor.so"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
  add_dependencies(wizard_tests Caldor Dupestore)
endif()

# The program as one over the demo installation, with the real state QSO party module and call database.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  tovra_add_test(program_flow_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/program_flow_test.cpp LIBS tovraclientmain)
  target_compile_definitions(program_flow_tests PRIVATE
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
    VINDLE_MODULE="$<TARGET_FILE:Vindle>"
    DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
  add_dependencies(program_flow_tests Vindle Dupestore)
endif()

# The menu census: every menu item, popup and command of the running window over each demo contest shows
# the operator something, and every dialog it opens lies within an operator's 1280x800 screen with its
# buttons whole (pictures in build/tests/dialog_placement). One CTest entry per contest, so they run side
# by side; the plain entry checks the table of waiting items.
if(EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  tovra_add_test(menu_census_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/menu_census_test.cpp LIBS tovraclientmain)
  tovra_use_interface_doubles(menu_census_tests)
  target_compile_definitions(menu_census_tests PRIVATE
    TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServer>" TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
  add_dependencies(menu_census_tests TovraTeamServer)
  set_property(TEST menu_census_tests APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=MenuCensusTable.*")
  foreach(contest DelawareQsoParty NaqpCw NaqpSsb FocQsoParty CwopsTest CwopsOpen FieldDay
                  FocMarathon MemorialCw
                  RacWinter TenMeter SsCw SsSsb
                  IaruHf NaSprintCw NaSprintSsb RookieRoundupCw
                  NaSprintCwOlder)
    add_test(NAME menu_census_tests.${contest} COMMAND menu_census_tests
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # COST: these long entries start first, also on a fresh clone with no timings of an earlier run.
    set_tests_properties(menu_census_tests.${contest} PROPERTIES TIMEOUT 900 COST 40 LABELS "window;census"
      FIXTURES_REQUIRED tovra_bin_layout ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/tests/screen_1280x800.json;TOVRA_BIN_DIR=${TOVRA_BIN_DIR};TOVRA_SOURCE_DIR=${CMAKE_SOURCE_DIR};GTEST_FILTER=DemoContests/MenuCensusTest.*/${contest}")
  endforeach()
  # The modules the demo's lists name (added after this folder, so found by their folders).
  add_dependencies(menu_census_tests Vindle Dupestore)
  foreach(module contests/harnel:Harnel contests/mirrow:Mirrow contests/perrow:Perrow contests/caldor:Caldor
                 devices/gnomon:Gnomon
                 devices/harkline:Harkline devices/rellick:Rellick devices/ambry:Ambry devices/merrin:Merrin
                 contests/runnel:Runnel contests/galvor:Galvor
                 contests/lindor:Lindor
                 contests/sweepstakes:Sweepstakes
                 contests/ostrel:Ostrel contests/dashel:Dashel
                 devices/corvel:Corvel devices/pavik:Pavik)
    string(REPLACE ":" ";" pair ${module})
    list(GET pair 0 folder)
    list(GET pair 1 target)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_dependencies(menu_census_tests ${target})
    endif()
  endforeach()
endif()

# The set-up commands of the Options and Radio menus on their own.
tovra_add_test(setup_actions_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/setupactions_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)
