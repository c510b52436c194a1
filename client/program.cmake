# TovraClient, the program: build/bin/TovraClient, run from there beside the demo installation.
add_executable(TovraClient ${CMAKE_CURRENT_LIST_DIR}/Tovraclient.cpp)
target_link_libraries(TovraClient PRIVATE tovraclientmain tovraclientcore tovraplatform Qt6::Widgets)
add_dependencies(TovraClient demo_data)
