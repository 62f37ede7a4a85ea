# The rig that the main-window suites and the sync and soak benchmarks drive the viewer's window
# with, compiled once for all of them (it is included from both folders).
include_guard(GLOBAL)
find_package(Qt6 REQUIRED COMPONENTS Test)
add_library(zelvo_main_window_rig STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowRig.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowRig.h)
include(${CMAKE_CURRENT_LIST_DIR}/../support/BuildTree.cmake)
target_link_libraries(zelvo_main_window_rig PUBLIC zelvo_gui zelvo_build_tree Qt6::Test)
target_include_directories(zelvo_main_window_rig PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
add_dependencies(zelvo_main_window_rig zelvo-fixturegen)
