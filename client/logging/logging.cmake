# The log files of TovraClient: log view file and its validation and replay, backups, archive and server
# queue files, Cabrillo header and import, previous logs, time stamps and the network restart file.
set(tovra_logging_dir ${CMAKE_CURRENT_LIST_DIR}/../logging)
file(GLOB tovra_logging_sources CONFIGURE_DEPENDS ${tovra_logging_dir}/*.cpp)
# The Enter-key processors and the worked calls' index belong to the application core, which owns them.
list(REMOVE_ITEM tovra_logging_sources ${tovra_logging_dir}/Enterkeyprocess.cpp ${tovra_logging_dir}/SimilarCalls.cpp
     ${tovra_logging_dir}/Tovraclientmain_entry.cpp ${tovra_logging_dir}/Tovraclientmain_score.cpp
     ${tovra_logging_dir}/Tovraclientmain_revise.cpp ${tovra_logging_dir}/Needspanels.cpp)
target_sources(tovraclientcore PRIVATE ${tovra_logging_dir}/Enterkeyprocess.cpp ${tovra_logging_dir}/SimilarCalls.cpp)
# So do the log files' writer and its flushing thread, through which the core saves its restart files.
list(REMOVE_ITEM tovra_logging_sources ${tovra_logging_dir}/LogText.cpp)
target_sources(tovraclientcore PRIVATE ${tovra_logging_dir}/LogText.cpp)
# The logging tools' dialogs and the window's members for them live with the main window.
set(tovra_logtools_units Cabrilloinfo Finalizeunit Addnote Mergeunit Splitlog Importcabrillo Contestant Logdialogs
    Logtools Tovraclientmain_logtools)
set(tovra_logtools_sources ${tovra_logging_dir}/Logforms.h)
foreach(unit ${tovra_logtools_units})
  list(REMOVE_ITEM tovra_logging_sources ${tovra_logging_dir}/${unit}.cpp)
  list(APPEND tovra_logtools_sources ${tovra_logging_dir}/${unit}.cpp)
endforeach()
# Revising logged QSOs asks for the standing revise dialog of the main window's program.
list(REMOVE_ITEM tovra_logging_sources ${tovra_logging_dir}/Logrevisions.cpp)
# So does the network client's part of the window, for the standing network dialogs.
list(REMOVE_ITEM tovra_logging_sources ${tovra_logging_dir}/Teamnetwork.cpp)
add_library(tovralogging STATIC ${tovra_logging_sources})
set_target_properties(tovralogging PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovralogging PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovralogging PUBLIC tovraclientcore Qt6::Network Qt6::Widgets)

file(GLOB tovra_logging_tests CONFIGURE_DEPENDS ${tovra_logging_dir}/tests/*_test.cpp)
list(FILTER tovra_logging_tests EXCLUDE REGEX "/entry_[^/]*_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/serial_contest_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/lindor_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/sweepstakes_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/iaru_sprint_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/typed_exchange_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/revise_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/score_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/firstcontest_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/firststart_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/restart_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/maps_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/overlays_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/summary_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/activity_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/afterparty_window_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/scoregrids_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/networkmenu_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/teamnetwork_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/previousqsolist_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/entryoptions_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/(checkgrid|entrylines|loglines)_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/logtools_object_test\\.cpp$")
list(FILTER tovra_logging_tests EXCLUDE REGEX "/logrevisions_test\\.cpp$")
if(tovra_logging_tests)
  tovra_add_test(logging_tests SOURCES ${tovra_logging_tests} LIBS tovralogging)
  target_compile_definitions(logging_tests PRIVATE LOGGING_TEST_DATA="${tovra_logging_dir}/tests/data")
endif()

# The score grids built and shown on their own: no main window, no contest.
tovra_add_test(score_grids_tests SOURCES ${tovra_logging_dir}/tests/scoregrids_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovralogging)
# The Network menu, its messages page and the operator notes on their own.
tovra_add_test(network_menu_tests SOURCES ${tovra_logging_dir}/tests/networkmenu_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovralogging)
# The previous-QSO list and its place in the right entry area on their own.
tovra_add_test(previous_qso_list_tests SOURCES ${tovra_logging_dir}/tests/previousqsolist_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovralogging)
# The Edit menu and the entry options on their own.
tovra_add_test(entry_options_tests SOURCES ${tovra_logging_dir}/tests/entryoptions_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovralogging)
# The check grid, the entry lines and the log list's logging steps on their own.
tovra_add_test(entry_lines_tests SOURCES ${tovra_logging_dir}/tests/checkgrid_test.cpp
  ${tovra_logging_dir}/tests/entrylines_test.cpp ${tovra_logging_dir}/tests/loglines_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
  LIBS tovralogging)

tovra_add_benchmark(logging_bench SOURCES ${tovra_logging_dir}/tests/logging_bench.cpp LIBS tovralogging)

# The same services over a real core whose contest module is the stub double.
if(COMMAND tovra_use_interface_doubles)
  tovra_add_test(logging_stub_tests SOURCES ${tovra_logging_dir}/tests/stub/logging_stub_test.cpp LIBS tovralogging)
  tovra_use_interface_doubles(logging_stub_tests)
endif()

# The main window's entry lines, check grid and logging from them; its score, multiplier, needs and
# rate displays; revising and deleting QSOs.
if(TARGET tovraclientmain)
  target_sources(tovraclientmain PRIVATE ${tovra_logging_dir}/Tovraclientmain_entry.cpp
                 ${tovra_logging_dir}/Tovraclientmain_score.cpp ${tovra_logging_dir}/Tovraclientmain_revise.cpp
                 ${tovra_logging_dir}/Needspanels.cpp)
  target_sources(tovraclientmain PRIVATE ${tovra_logging_dir}/Logrevisions.cpp ${tovra_logging_dir}/Teamnetwork.cpp)
endif()

# The entry lines of the main window over the demo installation with the real party module and call
# database.
if(TARGET tovraclientmain AND EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt
   AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
  function(tovra_demo_party_window_test name)
    tovra_add_test(${name} SOURCES ${ARGN} LIBS tovraclientmain)
    target_compile_definitions(${name} PRIVATE
      TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
      TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
      VINDLE_MODULE="$<TARGET_FILE:Vindle>"
      DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
    add_dependencies(${name} Vindle Dupestore)
  endfunction()
  file(GLOB tovra_entry_window_tests CONFIGURE_DEPENDS ${tovra_logging_dir}/tests/entry_*_test.cpp)
  tovra_demo_party_window_test(entry_window_tests ${tovra_entry_window_tests})
  # The score, multiplier, needs and rate displays, revising and deleting QSOs.
  tovra_demo_party_window_test(score_window_tests ${tovra_logging_dir}/tests/score_window_test.cpp)
  # A first contest on a copy of bin/ as the build lays it out, killed hard and resumed.
  tovra_demo_party_window_test(first_contest_tests ${tovra_logging_dir}/tests/firstcontest_test.cpp)
  target_compile_definitions(first_contest_tests PRIVATE TOVRA_INSTALLATION_DIR="${TOVRA_BIN_DIR}")
  # The hand-tracked radio is the Icom driver's.
  add_dependencies(first_contest_tests TovraClient Pavik)
  # Each demo contest from the first start through the wizard, killed hard after its last Enter and
  # resumed: one CTest entry per contest of the demo's list and per station of another kind (a DX
  # station), so they run side by side; the plain entry checks that the table and these entries cover
  # that list.
  set(tovra_first_start_contests DelawareQsoParty NaqpCw NaqpSsb FocQsoParty FocMarathon MemorialCw RacWinter
      TenMeter CwopsTest CwopsOpen FieldDay SweepstakesCw SweepstakesSsb IaruHf NaSprintCw NaSprintSsb
      RookieRoundupCw NaSprintCwOlder TenMeterDx)
  tovra_demo_party_window_test(first_start_tests ${tovra_logging_dir}/tests/firststart_test.cpp
    ${tovra_logging_dir}/tests/Cabrillo3Check.cpp)
  string(REPLACE ";" "," tovra_first_start_entries "${tovra_first_start_contests}")
  target_compile_definitions(first_start_tests PRIVATE TOVRA_INSTALLATION_DIR="${TOVRA_BIN_DIR}"
    TOVRA_FIRST_START_ENTRIES="${tovra_first_start_entries}")
  add_dependencies(first_start_tests TovraClient Pavik)
  set_property(TEST first_start_tests APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=FirstStartTable.*")
  foreach(contest ${tovra_first_start_contests})
    add_test(NAME first_start_tests.${contest} COMMAND first_start_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(first_start_tests.${contest} PROPERTIES TIMEOUT 300 LABELS window ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;TOVRA_BIN_DIR=${TOVRA_BIN_DIR};TOVRA_SOURCE_DIR=${CMAKE_SOURCE_DIR};TOVRA_FIRST_START_ENTRY=${contest};GTEST_FILTER=FirstStartTable.TheEntryIsInTheTable:DemoContests/FirstStartTest.*/${contest}")
  endforeach()
  # The modules of the demo's contest list (added after this folder, so found by their folders).
  function(tovra_depends_on_demo_contest_modules name)
    foreach(module harnel:Harnel mirrow:Mirrow runnel:Runnel galvor:Galvor lindor:Lindor perrow:Perrow caldor:Caldor
                   sweepstakes:Sweepstakes ostrel:Ostrel dashel:Dashel)
      string(REPLACE ":" ";" pair ${module})
      list(GET pair 0 folder)
      list(GET pair 1 target)
      if(EXISTS ${CMAKE_SOURCE_DIR}/contests/${folder}/CMakeLists.txt)
        add_dependencies(${name} ${target})
      endif()
    endforeach()
  endfunction()
  tovra_depends_on_demo_contest_modules(first_start_tests)
  # A run stopped hard and resumed: the log, its ids, the rates and the session's settings come back.
  tovra_demo_party_window_test(restart_window_tests ${tovra_logging_dir}/tests/restart_window_test.cpp)
  # The roads that end in the entry line (resume, new contest) with the wizard in its own modal loop.
  tovra_demo_party_window_test(resume_window_tests ${tovra_logging_dir}/tests/resume_window.cpp)
  # A refused sent exchange met with Enter in Field Day and the sprint: one box, the developer text to the
  # diagnostics.
  tovra_demo_party_window_test(sent_exchange_window_tests ${tovra_logging_dir}/tests/sent_exchange_window.cpp)
  target_compile_definitions(sent_exchange_window_tests PRIVATE CONTEST_MODULE_DIR="${TOVRA_BIN_DIR}/ContestDefns")
  add_dependencies(sent_exchange_window_tests Caldor Dashel)
  # The marathon and the memorial prefix contest logged through the running window.
  tovra_demo_party_window_test(serial_contest_window_tests ${tovra_logging_dir}/tests/serial_contest_window_test.cpp)
  target_compile_definitions(serial_contest_window_tests PRIVATE CONTEST_MODULE_DIR="${TOVRA_BIN_DIR}/ContestDefns")
  add_dependencies(serial_contest_window_tests Runnel Galvor)
  # The Canadian winter contest and the Ten Meter Contest logged through the running window.
  if(EXISTS ${CMAKE_SOURCE_DIR}/contests/lindor/CMakeLists.txt)
    tovra_demo_party_window_test(lindor_window_tests ${tovra_logging_dir}/tests/lindor_window_test.cpp)
    target_compile_definitions(lindor_window_tests PRIVATE CONTEST_MODULE_DIR="${TOVRA_BIN_DIR}/ContestDefns")
    add_dependencies(lindor_window_tests Lindor)
  endif()
  # The CW and phone Sweepstakes logged through the running window.
  if(EXISTS ${CMAKE_SOURCE_DIR}/contests/sweepstakes/CMakeLists.txt)
    tovra_demo_party_window_test(sweepstakes_window_tests ${tovra_logging_dir}/tests/sweepstakes_window_test.cpp)
    target_compile_definitions(sweepstakes_window_tests PRIVATE CONTEST_MODULE_DIR="${TOVRA_BIN_DIR}/ContestDefns")
    add_dependencies(sweepstakes_window_tests Sweepstakes)
  endif()
  # The exchange typed is the exchange logged: a report with its suffix, a dupe with a new exchange.
  if(EXISTS ${CMAKE_SOURCE_DIR}/contests/lindor/CMakeLists.txt AND EXISTS ${CMAKE_SOURCE_DIR}/contests/sweepstakes/CMakeLists.txt)
    tovra_demo_party_window_test(typed_exchange_window_tests ${tovra_logging_dir}/tests/typed_exchange_window_test.cpp)
    target_compile_definitions(typed_exchange_window_tests PRIVATE CONTEST_MODULE_DIR="${TOVRA_BIN_DIR}/ContestDefns")
    add_dependencies(typed_exchange_window_tests Lindor Sweepstakes Harnel)
  endif()
  # A QSO of every demo contest revised through the running window, on CW and on phone.
  tovra_demo_party_window_test(revise_window_tests ${tovra_logging_dir}/tests/revise_window_test.cpp)
  target_compile_definitions(revise_window_tests PRIVATE CONTEST_MODULE_DIR="${TOVRA_BIN_DIR}/ContestDefns")
  tovra_depends_on_demo_contest_modules(revise_window_tests)
  # The IARU HF championship, the sprint and the Rookie Roundup logged through the running window.
  tovra_demo_party_window_test(iaru_sprint_window_tests ${tovra_logging_dir}/tests/iaru_sprint_window_test.cpp)
  target_compile_definitions(iaru_sprint_window_tests PRIVATE CONTEST_MODULE_DIR="${TOVRA_BIN_DIR}/ContestDefns")
  add_dependencies(iaru_sprint_window_tests Ostrel Dashel)
  # The party's KML map dialogs reached from the tools menu.
  tovra_demo_party_window_test(maps_window_tests ${tovra_logging_dir}/tests/maps_window_test.cpp)
  # The party's overlays, route pages and trip windows reached from the tools menu.
  tovra_demo_party_window_test(overlays_window_tests ${tovra_logging_dir}/tests/overlays_window_test.cpp)
  # The demo's Field Day opened, logged from the entry line and its tools menu reached.
  if(EXISTS ${CMAKE_SOURCE_DIR}/contests/caldor/CMakeLists.txt)
    tovra_demo_party_window_test(fieldday_window_tests ${tovra_logging_dir}/tests/fieldday_window.cpp)
    target_compile_definitions(fieldday_window_tests PRIVATE CALDOR_MODULE="${TOVRA_BIN_DIR}/ContestDefns/Caldor.so")
    add_dependencies(fieldday_window_tests Caldor)
  endif()
  # The summary sheet reached from the tools menu, with the built summary sheet module.
  tovra_demo_party_window_test(summary_window_tests ${tovra_logging_dir}/tests/summary_window_test.cpp)
  target_compile_definitions(summary_window_tests PRIVATE TALLET_MODULE="${TOVRA_BIN_DIR}/Tallet.so")
  add_dependencies(summary_window_tests Tallet)
  # The activity web site's dialogs reached from the tools menu.
  tovra_demo_party_window_test(activity_window_tests ${tovra_logging_dir}/tests/activity_window_test.cpp)
  # The after-party commands and information pages reached from the tools menu.
  tovra_demo_party_window_test(afterparty_window_tests ${tovra_logging_dir}/tests/afterparty_window_test.cpp)
  tovra_add_benchmark(entry_bench SOURCES ${tovra_logging_dir}/tests/entry_bench.cpp LIBS tovraclientmain)
  if(TARGET entry_bench)
    target_compile_definitions(entry_bench PRIVATE
      TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
      VINDLE_MODULE="$<TARGET_FILE:Vindle>"
      DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
    add_dependencies(entry_bench Vindle Dupestore)
  endif()
  # Enter in the entry line to the QSO on the disk and the window idle, at 1,000 to 50,000 QSOs.
  tovra_add_benchmark(enter_bench SOURCES ${tovra_logging_dir}/tests/enter_bench.cpp LIBS tovraclientmain)
  if(TARGET enter_bench)
    target_compile_definitions(enter_bench PRIVATE
      TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
      VINDLE_MODULE="$<TARGET_FILE:Vindle>"
      DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
    add_dependencies(enter_bench Vindle Dupestore)
  endif()
  # The resume of a 20,000-QSO log through the wizard and the window, with the resident memory.
  tovra_add_benchmark(resume_bench SOURCES ${tovra_logging_dir}/tests/resume_bench.cpp LIBS tovraclientmain)
  if(TARGET resume_bench)
    target_compile_definitions(resume_bench PRIVATE
      TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
      VINDLE_MODULE="$<TARGET_FILE:Vindle>"
      DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
    add_dependencies(resume_bench Vindle Dupestore)
  endif()
  # A demo party station for the outside measures (scripts/outside-bench): the first run's log of a
  # given size left in a copy of the installation.
  if(TOVRA_BENCHMARKS)
    add_executable(demo_party_station ${tovra_logging_dir}/tests/demo_party_station.cpp)
    set_target_properties(demo_party_station PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    # GoogleTest for the box watcher that sees every box and form of the first run.
    target_link_libraries(demo_party_station PRIVATE tovraclientmain GTest::gtest)
    target_compile_definitions(demo_party_station PRIVATE
      TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
      VINDLE_MODULE="$<TARGET_FILE:Vindle>"
      DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
  endif()
endif()

# The main window's network parts (its member functions live beside the other subsystems' files).
if(TARGET tovraclientmain)
  target_sources(tovraclientmain PRIVATE ${tovra_logging_dir}/Tovraclientmain_network.cpp)
endif()

# Two clients and the team server on loopback.
file(GLOB tovra_network_tests CONFIGURE_DEPENDS ${tovra_logging_dir}/tests/network/*_test.cpp)
if(tovra_network_tests)
  tovra_add_test(network_tests SOURCES ${tovra_network_tests} LIBS tovralogging)
  target_compile_definitions(network_tests PRIVATE
    LOGGING_TEST_DATA="${tovra_logging_dir}/tests/data"
    TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServer>")
  add_dependencies(network_tests TovraTeamServer)
endif()

# The team server built with AddressSanitizer through a thousand rounds of churn.
if(NOT TOVRA_FUZZ)
  tovra_add_test(team_churn_tests SOURCES ${tovra_logging_dir}/tests/network/team_churn.cpp LIBS tovralogging)
  target_compile_definitions(team_churn_tests PRIVATE
    LOGGING_TEST_DATA="${tovra_logging_dir}/tests/data"
    TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServerAsan>")
  add_dependencies(team_churn_tests TovraTeamServerAsan)
endif()

# The main window's network parts against the team server.
if(TARGET tovraclientmain)
  tovra_add_test(network_window_tests
    SOURCES ${tovra_logging_dir}/tests/network/network_window.cpp LIBS tovraclientmain)
  target_compile_definitions(network_window_tests PRIVATE
    LOGGING_TEST_DATA="${tovra_logging_dir}/tests/data"
    TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
    TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServer>")
  add_dependencies(network_window_tests TovraTeamServer)
endif()

# The demo party's window signed in to the team server: another position's QSO refused, the own changes
# sent, the QSY request to the team.
if(COMMAND tovra_demo_party_window_test)
  tovra_demo_party_window_test(team_window_tests ${tovra_logging_dir}/tests/network/team_window.cpp)
  target_compile_definitions(team_window_tests PRIVATE
    LOGGING_TEST_DATA="${tovra_logging_dir}/tests/data"
    TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServer>"
    PAVIK_MODULE="$<TARGET_FILE:Pavik>")
  # The radio tracked by hand is the Icom driver's.
  add_dependencies(team_window_tests TovraTeamServer Pavik)
  # Two positions as two program processes with the team server: one killed hard and resumed.
  tovra_demo_party_window_test(team_process_tests ${tovra_logging_dir}/tests/network/team_processes.cpp)
  target_compile_definitions(team_process_tests PRIVATE
    LOGGING_TEST_DATA="${tovra_logging_dir}/tests/data"
    TEAMSERVER_PROGRAM="$<TARGET_FILE:TovraTeamServer>")
  add_dependencies(team_process_tests TovraTeamServer)
  set_tests_properties(team_process_tests PROPERTIES COST 35)  # a long entry: started first
endif()

tovra_add_benchmark(network_bench SOURCES ${tovra_logging_dir}/tests/network/network_bench.cpp LIBS tovralogging)

# The logging tools: dialogs, the File menu's log commands and the backup timer, in the main window.
if(TARGET tovraclientmain)
  target_sources(tovraclientmain PRIVATE ${tovra_logtools_sources})
  target_link_libraries(tovraclientmain PUBLIC tovramultipliers)
  # The network client's part of the main window on its own: no window, no access dialog, no server.
  tovra_add_test(team_network_tests SOURCES ${tovra_logging_dir}/tests/teamnetwork_test.cpp
    ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp LIBS tovraclientmain)
  # The log tools and the revising of QSOs on their own, without the main window.
  tovra_add_test(log_tools_tests SOURCES ${tovra_logging_dir}/tests/logtools_object_test.cpp
    ${tovra_logging_dir}/tests/logrevisions_test.cpp ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp
    LIBS tovraclientmain)
  file(GLOB tovra_logtools_tests CONFIGURE_DEPENDS ${tovra_logging_dir}/tests/logtools/*_test.cpp)
  if(tovra_logtools_tests AND EXISTS ${CMAKE_SOURCE_DIR}/contests/vindle/CMakeLists.txt
     AND EXISTS ${CMAKE_SOURCE_DIR}/dupestore/CMakeLists.txt)
    tovra_add_test(logtools_tests SOURCES ${tovra_logtools_tests} LIBS tovraclientmain)
    target_compile_definitions(logtools_tests PRIVATE
      TOVRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests"
      TOVRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo"
      VINDLE_MODULE="$<TARGET_FILE:Vindle>"
      DUPESTORE_MODULE="${TOVRA_BIN_DIR}/Dupestore.so")
    add_dependencies(logtools_tests Vindle Dupestore)
  endif()
endif()
