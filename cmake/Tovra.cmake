# Helpers shared by every component's CMakeLists.txt.

# A plug-in module: build/bin/<Name>.so, symbols hidden except the exported interface names.
function(tovra_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES} ${M_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE tovraplatform ${M_LIBS})
  # Under the fuzz build the sanitizers' runtime lives in the program that loads the module.
  if(NOT TOVRA_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# ---- The installation ----
# `cmake --install build --prefix P` lays out under P/lib/tovra what the build lays out in bin/: every
# program and module built there (tovra_install_layout, called last) with the copies of modules placed in
# the installation's folders (tovra_place_module_copy), and the demo installation (the root
# CMakeLists.txt). The launcher beside it in P/bin makes the operator's station from that folder.
set(TOVRA_INSTALL_DIR lib/tovra)

# The target demo_data lays the demo installation out in bin/ at every build as an exact mirror of
# the demo folder (cmake/LayOutDemo.cmake): a file gone from the demo goes from bin/ too. The country
# file, when it exists, stands in for the demo's own.
function(tovra_lay_out_demo demo country_file)
  add_custom_target(demo_data ALL
    COMMAND ${CMAKE_COMMAND} -DDEMO=${demo} -DBIN=${TOVRA_BIN_DIR} -DRECORD=${CMAKE_BINARY_DIR}/demo_layout.txt
            -DCOUNTRY_FILE=${country_file}
            -P ${CMAKE_SOURCE_DIR}/cmake/LayOutDemo.cmake
    COMMENT "Laying out the demo installation in bin/"
    VERBATIM)
endfunction()

# A copy of a module in a folder of the installation (where the installation's files look for it): laid
# out in bin/<folder> after each build of the module, and installed there.
function(tovra_place_module_copy target folder)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVRA_BIN_DIR}/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${TOVRA_BIN_DIR}/${folder}/
    VERBATIM)
  tovra_install_module_copy(${target} ${folder})
endfunction()

# Installs a copy of a module in <folder> of the installation as well (the copy in bin/ is laid out by
# whoever places it there; the module may be declared later).
function(tovra_install_module_copy target folder)
  set_property(GLOBAL APPEND PROPERTY TOVRA_MODULE_COPIES "${target}=${folder}")
endfunction()

# Installs every program and library whose build output lands in bin/ or a folder below, at the same
# place under TOVRA_INSTALL_DIR; each finds the platform library through a path relative to its folder.
function(tovra_install_layout)
  _tovra_targets_below(targets ${CMAKE_SOURCE_DIR})
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    if(excluded OR NOT folder)
      continue()
    endif()
    file(RELATIVE_PATH below ${TOVRA_BIN_DIR} ${folder})
    if(below MATCHES "^\\.\\.(/|$)" OR IS_ABSOLUTE "${below}")
      continue()
    elseif(below)
      set(below /${below})
    endif()
    string(REGEX REPLACE "/[^/]+" "/.." up "${below}")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN${up}")
    install(TARGETS ${target} RUNTIME DESTINATION ${TOVRA_INSTALL_DIR}${below}
            LIBRARY DESTINATION ${TOVRA_INSTALL_DIR}${below})
  endforeach()
  get_property(copies GLOBAL PROPERTY TOVRA_MODULE_COPIES)
  foreach(copy ${copies})
    string(REPLACE "=" ";" copy ${copy})
    list(GET copy 0 target)
    list(GET copy 1 folder)
    install(TARGETS ${target} LIBRARY DESTINATION ${TOVRA_INSTALL_DIR}/${folder})
  endforeach()
endfunction()

# A test program's own sources are compiled with -Og: what it tests lives in the libraries, built with the
# build type's optimisation, and optimising the test bodies fully took most of the build's time.
set(TOVRA_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)

# A GoogleTest program registered with CTest (one CTest entry per program).
# Test programs land in build/tests; they run with the offscreen Qt platform and can find
# build/bin through the TOVRA_BIN_DIR environment variable; bin_layout checks after them that none
# wrote into build/bin. The Qt application object of platform/ui/tests/qt_environment.cpp is compiled
# once (tovra_qt_test_environment) and linked into each test program that lists the file.
function(tovra_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  set(sources ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  set(qt_environment ${CMAKE_SOURCE_DIR}/platform/ui/tests/qt_environment.cpp)
  set(kept "")
  set(uses_qt_environment FALSE)
  foreach(source ${sources})
    get_filename_component(full ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(full STREQUAL qt_environment AND TARGET tovra_qt_test_environment)
      set(uses_qt_environment TRUE)
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  add_executable(${name} ${kept})
  target_compile_options(${name} PRIVATE ${TOVRA_TEST_COMPILE_OPTIONS})
  if(uses_qt_environment)
    target_link_libraries(${name} PRIVATE tovra_qt_test_environment)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVRA_BIN_DIR=${TOVRA_BIN_DIR};TOVRA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300 FIXTURES_REQUIRED tovra_bin_layout)
  # Labelled once its folder is read, when what it links is declared (a label belongs to its folder).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _tovra_label_window_test [[${name}]])")
  add_dependencies(${name} demo_data)
endfunction()

# Whether <file> or a header of this tree it includes (with quotes, from the source root or beside it)
# drives forms or boxes through the test watcher or the modal-form hook. Each file is read once.
function(_tovra_drives_forms out file)
  get_property(known GLOBAL PROPERTY TOVRA_DRIVES_FORMS_${file} SET)
  if(known)
    get_property(answer GLOBAL PROPERTY TOVRA_DRIVES_FORMS_${file})
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY TOVRA_DRIVES_FORMS_${file} FALSE)  # an include cycle ends here
  set(answer FALSE)
  if(EXISTS ${file})
    file(STRINGS ${file} lines REGEX "TBoxWatcher|SetShowModalHookForTests|^#include \"")
    get_filename_component(beside ${file} DIRECTORY)
    foreach(line ${lines})
      if(line MATCHES "TBoxWatcher|SetShowModalHookForTests")
        set(answer TRUE)
        break()
      endif()
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      foreach(candidate ${CMAKE_SOURCE_DIR}/${header} ${beside}/${header})
        if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
          _tovra_drives_forms(included ${candidate})
          if(included)
            set(answer TRUE)
            break()
          endif()
        endif()
      endforeach()
      if(answer)
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY TOVRA_DRIVES_FORMS_${file} ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# The window tests run alone with `ctest -L window`: a test program that links Qt Widgets and drives forms
# or boxes through the watcher (or the modal-form hook) gets the label, whatever its name.
function(_tovra_label_window_test name)
  _tovra_sees_qt(qt widgets ${name})
  if(NOT widgets)
    return()
  endif()
  get_target_property(sources ${name} SOURCES)
  foreach(source ${sources})
    get_filename_component(full ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    _tovra_drives_forms(drives ${full})
    if(drives)
      set_tests_properties(${name} PROPERTIES LABELS window)
      return()
    endif()
  endforeach()
endfunction()

# A Google Benchmark program (not run by the tests); lands in build/bench.
function(tovra_add_benchmark name)
  if(NOT TOVRA_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES} ${B_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  # GoogleTest for the box watcher (platform/ui/tests/BoxWatcher.h) that sees every box and form a
  # benchmark's program shows, as it sees a test's.
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main GTest::gtest)
endfunction()

# ---- Shared precompiled headers ----
# Every source parsed the same standard, Qt Widgets and GoogleTest headers again. After every target is
# declared, tovra_share_precompiled_headers() gives each C++ target that sees Qt Widgets, and each test
# program, the precompiled header of the group of targets whose compile flags agree with its own
# (position-independent code, symbol visibility, Qt Widgets in reach, test program): each group's header
# is built once, in a host target of its own, and reused by every member. The headers are only a
# speed-up: a source still includes what it uses. GCC only: under clang (the fuzz build) they made the
# build no faster. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
set(TOVRA_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <unordered_map>
  <utility> <vector>)
set(TOVRA_PCH_QT_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView>
  <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMenuBar> <QPlainTextEdit> <QPushButton>
  <QRadioButton> <QScrollArea> <QTabWidget> <QTableWidget> <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(TOVRA_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Every target declared in <dir> and below.
function(_tovra_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _tovra_targets_below(below ${sub})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether <target> compiles with Qt's usage requirements (<out_qt>: any Qt module, which turns -fPIE
# into -fPIC; <out_widgets>: Qt Widgets' headers), linked itself or passed on by a library it links.
function(_tovra_sees_qt out_qt out_widgets target)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  set(qt FALSE)
  set(found FALSE)
  while(pending AND NOT found)
    list(POP_FRONT pending item)
    if(NOT item OR item MATCHES "^(::@|\\$<)" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(Widgets|PrintSupport)$")
      set(qt TRUE)
      set(found TRUE)
    elseif(item MATCHES "^Qt6::")
      set(qt TRUE)
    elseif(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      get_target_property(passed ${item} INTERFACE_LINK_LIBRARIES)
      if(passed)
        # $<LINK_ONLY:...> items pass nothing to compile with.
        list(FILTER passed EXCLUDE REGEX "^\\$<LINK_ONLY:")
        list(APPEND pending ${passed})
      endif()
    endif()
  endwhile()
  set(${out_qt} ${qt} PARENT_SCOPE)
  set(${out_widgets} ${found} PARENT_SCOPE)
endfunction()

function(tovra_share_precompiled_headers)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  set(host_source ${CMAKE_BINARY_DIR}/pch/pch_host.cpp)
  file(CONFIGURE OUTPUT ${host_source} CONTENT "// The translation unit that builds a shared precompiled header.\n")
  _tovra_targets_below(targets ${CMAKE_SOURCE_DIR})
  get_property(common_options DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  set(test_options ${common_options} ${TOVRA_TEST_COMPILE_OPTIONS})
  set(hosts "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
    # A target with compile options of its own (the fuzz targets' instrumentation) keeps to itself; test
    # programs share theirs.
    get_target_property(options ${target} COMPILE_OPTIONS)
    set(test FALSE)
    if(options STREQUAL common_options)
      set(options "")
    elseif(options STREQUAL test_options)
      set(options "")
      set(test TRUE)
    endif()
    get_target_property(sources ${target} SOURCES)
    set(c_sources ${sources})
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    # The shared headers are C++ only; a reused precompiled header must cover each language of a target.
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    if(own OR reused OR disabled OR options OR NOT sources OR c_sources)
      continue()
    endif()
    _tovra_sees_qt(qt widgets ${target})
    get_target_property(links ${target} LINK_LIBRARIES)
    set(gtest FALSE)
    if(test AND links AND ("GTest::gtest" IN_LIST links OR "GTest::gmock" IN_LIST links))
      set(gtest TRUE)
    endif()
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(NOT pic)
      set(pic none)
    elseif(type STREQUAL "EXECUTABLE" AND NOT qt)
      set(pic pie)       # Qt's usage requirements turn a program's -fPIE into -fPIC
    else()
      set(pic pic)
    endif()
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(inlines ${target} VISIBILITY_INLINES_HIDDEN)
    if(NOT visibility)
      set(visibility default)
    endif()
    if(inlines)
      set(inlines hiddeninlines)
    else()
      set(inlines inlines)
    endif()
    # The standard headers alone are parsed quickly enough not to be worth a header of their own.
    if(NOT widgets AND NOT gtest)
      continue()
    endif()
    set(group ${pic}_${visibility}_${inlines})
    if(widgets)
      string(APPEND group _qt)
    endif()
    if(test)
      string(APPEND group _test)
    endif()
    if(gtest)
      string(APPEND group _gtest)
    endif()
    set(host tovra_pch_${group})
    if(NOT TARGET ${host})
      add_library(${host} OBJECT ${host_source})
      if(pic STREQUAL "pic")
        set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE ON)
      else()
        set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        if(pic STREQUAL "pie")
          target_compile_options(${host} PRIVATE -fPIE)
        endif()
      endif()
      if(test)
        target_compile_options(${host} PRIVATE ${TOVRA_TEST_COMPILE_OPTIONS})
      endif()
      if(NOT visibility STREQUAL "default")
        set_target_properties(${host} PROPERTIES CXX_VISIBILITY_PRESET ${visibility})
      endif()
      if(inlines STREQUAL "hiddeninlines")
        set_target_properties(${host} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
      endif()
      set(headers ${TOVRA_PCH_STD_HEADERS})
      if(widgets)
        target_link_libraries(${host} PRIVATE Qt6::Widgets)
        list(APPEND headers ${TOVRA_PCH_QT_HEADERS})
      endif()
      if(gtest)
        target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
        list(APPEND headers ${TOVRA_PCH_TEST_HEADERS})
      endif()
      list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
      list(TRANSFORM headers APPEND ">")
      target_precompile_headers(${host} PRIVATE ${headers})
      list(APPEND hosts ${host})
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${host})
  endforeach()
  list(LENGTH hosts count)
  message(STATUS "Shared precompiled headers: ${count} groups")
endfunction()

