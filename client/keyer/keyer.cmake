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

# The message engine: message files, symbols and their expansion, the sending paths, the QSO endings,
# the checks and the 1x1 identification; the window's members join the main window's library.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Messages.h
  ${CMAKE_CURRENT_LIST_DIR}/Messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appunit_messages.cpp)
set(tovra_keyer_dir ${CMAKE_CURRENT_LIST_DIR})
set(tovra_keyer_window_fragment ${CMAKE_CURRENT_LIST_DIR}/messageswindow.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL include ${tovra_keyer_window_fragment})
