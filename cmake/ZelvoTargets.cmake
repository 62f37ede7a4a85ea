# Helpers shared by the subsystem folders.

# zelvo_add_gtest(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable, its cases registered with CTest one by one.
function(zelvo_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # No GoogleTest program declares a Qt object: nothing for Qt's code generator to look for.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  target_link_libraries(${name} PRIVATE zelvo_core zelvo_build_tree GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_dependencies(${name} zelvo-fixturegen zelvo)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
