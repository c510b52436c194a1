# Radio control: the left and right radio objects and the spot pool that the core owns.
target_sources(tovraclientcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Radiolib.h
  ${CMAKE_CURRENT_LIST_DIR}/Radiolib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spotlib.h)
