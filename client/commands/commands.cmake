# Keyboard commands and key assignment: the key emulation that the core owns.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Keyemulation.h
  ${CMAKE_CURRENT_LIST_DIR}/Keyemulation.cpp)
