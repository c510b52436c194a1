# County-line operation: its texts, key table and contact in the core library (plain C++); the
# dialog and the window's members join the main window's library once the core's folder has made it.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Countyline.h
  ${CMAKE_CURRENT_LIST_DIR}/Countyline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Countylinecontact.h
  ${CMAKE_CURRENT_LIST_DIR}/Countylinecontact.cpp)
tovra_add_test(countyline_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/countyline_test.cpp LIBS tovraclientcore)
set(tovra_multicounty_window_fragment ${CMAKE_CURRENT_LIST_DIR}/multicountywindow.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL include ${tovra_multicounty_window_fragment})
