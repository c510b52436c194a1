# Keyboard commands and key assignment: key names, the command key table, the NA key emulation and
# the key assignment files, in the core library (plain C++, no window).
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Keynames.h
  ${CMAKE_CURRENT_LIST_DIR}/Keynames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Commandkeytable.h
  ${CMAKE_CURRENT_LIST_DIR}/Commandkeytable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyemulation.h
  ${CMAKE_CURRENT_LIST_DIR}/Keyemulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyassignfiles.h
  ${CMAKE_CURRENT_LIST_DIR}/Keyassignfiles.cpp)
