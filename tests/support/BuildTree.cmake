# The paths of this build tree's programs, compiled into one small library for the tests and
# benchmarks (included from both folders, compiled once).
include_guard(GLOBAL)
add_library(zelvo_build_tree STATIC ${CMAKE_CURRENT_LIST_DIR}/BuildTree.cpp ${CMAKE_CURRENT_LIST_DIR}/BuildTree.h)
target_include_directories(zelvo_build_tree PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(zelvo_build_tree PRIVATE
  ZELVO_FIXTUREGEN="$<TARGET_FILE:zelvo-fixturegen>"
  ZELVO_CLI="$<TARGET_FILE:zelvo>"
  ZELVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(zelvo_build_tree PROPERTIES AUTOMOC OFF)
