# The county-line dialog and the main window's county-line members; the dialog's test runs the main
# window over the contest double, the fake keyer and the real call database.
set(tovra_multicounty_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(tovraclientmain PRIVATE
  ${tovra_multicounty_dir}/Multictyoper.h
  ${tovra_multicounty_dir}/Multictyoper.cpp
  ${tovra_multicounty_dir}/Tovraclientmain_multicounty.cpp)
