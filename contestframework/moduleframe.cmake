# The frame of the contest modules beside the state QSO party: the contest-module object and its
# exports, the module-wide contest state and common exports, the multiplier model with its credit rules,
# spot lists, name and location reading, and the forms every contest module shows.
set(TOVRA_MODULEFRAME_UNITS ModuleForms AdifExport SpotLists FrameMults NameAndLocation ModuleFrame)
set(tovramoduleframe_sources "")
foreach(unit ${TOVRA_MODULEFRAME_UNITS})
  list(APPEND tovramoduleframe_sources ${CMAKE_CURRENT_LIST_DIR}/${unit}.cpp)
endforeach()

add_library(tovramoduleframe STATIC ${tovramoduleframe_sources})
set_target_properties(tovramoduleframe PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tovramoduleframe PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tovramoduleframe PUBLIC tovramultipliers tovraframework tovrainterfaces tovraplatform Qt6::Widgets)

set(TOVRA_MODULE_FRAME_EXPORTS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/ContestModuleExports.cpp CACHE INTERNAL
    "The exported C functions of a module on the contest-module object")

# tovra_add_frame_module(<Name> SOURCES ... EXPORTS names... [LIBS ...] [OUTPUT_DIR dir])
# A contest module on the module frame: its object's members become the exported C functions, and
# the module exports exactly the names it lists (checked by a test).
function(tovra_add_frame_module name)
  cmake_parse_arguments(F "" "OUTPUT_DIR" "SOURCES;EXPORTS;LIBS" ${ARGN})
  tovra_add_module(${name} SOURCES ${F_SOURCES} ${TOVRA_MODULE_FRAME_EXPORTS_SOURCE} LIBS tovramoduleframe ${F_LIBS})
  tovra_module_exports(${name} contest ONLY ${F_EXPORTS})
  tovra_add_export_check(${name} contest REQUIRE ${F_EXPORTS})
  if(F_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${F_OUTPUT_DIR})
  endif()
endfunction()

# The frame's tests, with a test module built on the frame and loaded by a test host.
file(GLOB tovramoduleframe_tests ${CMAKE_CURRENT_LIST_DIR}/tests/frame_*.cpp)
if(tovramoduleframe_tests)
  set(frame_test_module_exports
    VERSIONNO SETCONTESTNAME SETOPERATORCLASS SETRESTARTFILENAME SETLOGFILENAME SETOPERATORPOSITION SETOPERATORID
    SETCENTEREDFORMSINFO GETURL GETCALLDATAFILENAME SETRADIOLOGPARMS UPDATESENTCALL GETSENTCALL
    OPENCONTESTDATA CLOSECONTESTDATA NUMCONTESTMENUITEMS MENUITEMATINDEX PROCESSMENUITEM DLLSUPPORTSADIF
    PROCESSADIFEXPORT SHOWCOUNTDOWN NUMOPCLASSES OPCLASSATINDEX NUMMODECLASSES MODECLASSATINDEX NUMBANDCLASSES
    BANDCLASSATINDEX NUMPOWERCLASSES POWERCLASSATINDEX NUMLOGITEMS NUMFIXLOGITEMS LOGITEMATINDEX NUMFULLLOGITEMS
    NUMFIXFULLLOGITEMS FULLLOGITEMATINDEX INITQSOIDNUMBER SETQSOIDNUMBER UPDATEQSONUM GETNEXTSERIALNUMBER
    GETLASTLOGGEDSERIALNUMBER NUMMULTGROUPS MULTGROUPNAMEATINDEX NUMPRIMARYMULTSTHISGROUP
    PRIMARYMULTNAMEATINDEXTHISGROUP PRIMARYMULTSTATUS MULTBANDNEEDSONMODE STRHASNEWMULT MARKMULTWORKED GETMULTCOUNT
    GETMULTCOUNTONBANDMODE CLEARSCORE NUMBANDS BANDNAMEATINDEX FREQLIMITSOFBAND ADDQSOPOINTS GETCWPOINTS GETPHPOINTS
    GETTOTALSCORE LOGQSO UPDATESENTEXCHANGE NUMCONTESTSESSIONS GETSESSIONATINDEX APPLYSESSIONDEFNATINDEX GETSTARTTIMEOFSESSION
    GETENDTIMEOFSESSION GETREMAINTIMEINSESSION ISNEWSPOT NUMSPOTSONBAND SPOTDATAATINDEXTHISBAND GETNEARESTCTYLINE)
  tovra_add_frame_module(FrameTestModule
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/FrameTestModule.cpp
    EXPORTS ${frame_test_module_exports}
    OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests/frame)
  tovra_add_test(moduleframe_tests SOURCES ${tovramoduleframe_tests} LIBS tovramoduleframe ${CMAKE_DL_LIBS})
  add_dependencies(moduleframe_tests FrameTestModule)
  target_compile_definitions(moduleframe_tests PRIVATE
    FRAME_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/frame"
    FRAME_TEST_MODULE_DIR="${CMAKE_BINARY_DIR}/tests/frame"
    MULT_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data/mult")
endif()

tovra_add_benchmark(moduleframe_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/moduleframe_bench.cpp LIBS tovramoduleframe)
