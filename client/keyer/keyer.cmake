# Keyers and messages: the left and right keyer objects that the core owns.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Keyerlib.h)
