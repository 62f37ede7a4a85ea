# How the tree builds fast without building less: a compiler cache that every clone of the tree
# shares, and a faster linker. Each is used only when installed (scripts/install-deps.sh installs
# both); without them the tree builds the same programs, only slower.

# The compiler cache. Paths below the source tree are hashed relative to it (base_dir), the build
# folder itself is not hashed (hash_dir off) and debug information names the tree as "." rather
# than by its absolute path, so that a fresh clone in another folder, as CI makes right after a
# session, is served what an earlier clone compiled. The cache is ccache's own, in the user's
# cache folder ($XDG_CACHE_HOME/ccache, else ~/.cache/ccache). Precompiled headers are hashed by
# their contents, hence the sloppiness about their times.
# Depend mode: a unit the cache has not seen is compiled at once and its dependencies taken from
# the compiler's own list (-MD), instead of running the preprocessor first to look it up once more;
# on a cold build that preprocessing cost about a tenth of every unit.
# The inode cache: the cache hashes every file a unit includes, and a precompiled header is one of
# them, 150 to 280 MB; remembered by inode, size and times, it is hashed once per build instead of
# once per unit (a cache hit of a unit with a precompiled header: 1.5 s of CPU before, 0.03 s).
option(ZELVO_USE_CCACHE "Compile through ccache when it is installed" ON)
find_program(ZELVO_CCACHE_PROGRAM ccache)
if(ZELVO_USE_CCACHE AND ZELVO_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(zelvo_ccache_launcher env
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1
    CCACHE_INODECACHE=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${ZELVO_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${zelvo_ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${zelvo_ccache_launcher})
  add_compile_options("-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()

# The linker: mold links the test programs, each a few hundred megabytes of debug information,
# in a fraction of ld's time.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold ZELVO_LINKER_MOLD)
if(ZELVO_LINKER_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Precompiled headers: the headers that nearly every unit of the window code includes are parsed
# once for the target instead of once per unit. Only where it pays: a precompiled header costs
# 9 to 12 s of CPU to make, and the core's and the GoogleTest suites' units gained under a second
# each from one.
option(ZELVO_PRECOMPILE_HEADERS "Precompile the common headers of the window code" ON)
set(ZELVO_WIDGET_HEADERS
  <algorithm> <functional> <memory> <optional> <string> <utility> <vector>
  <QApplication> <QByteArray> <QDialog> <QDir> <QFile> <QFileInfo> <QKeyEvent> <QLabel>
  <QMouseEvent> <QObject> <QPainter> <QPixmap> <QPointer> <QPushButton> <QString> <QStringList>
  <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)

# zelvo_precompile(<target> <headers>...)
function(zelvo_precompile target)
  if(ZELVO_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Shared precompiled headers: a test program is one unit or a handful, too few to pay for a header
# of its own, but ninety of them parse the same Qt and GoogleTest headers. One header is made for
# each kind of test program and every program of that kind reuses it. Its owner is an object
# library compiled as the programs are (the same flags and Qt modules), since GCC takes a
# precompiled header only where the macros it tested are defined alike; where they differ, GCC
# says so (-Winvalid-pch) and parses the headers instead.
# zelvo_shared_precompiled_header(<name> LIBS <libraries>... HEADERS <headers>...)
function(zelvo_shared_precompiled_header name)
  cmake_parse_arguments(ARG "" "" "LIBS;HEADERS" ${ARGN})
  if(NOT ZELVO_PRECOMPILE_HEADERS)
    return()
  endif()
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaderOwner.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# zelvo_reuse_precompiled_header(<target> <name>): <target> compiles with the shared header <name>.
function(zelvo_reuse_precompiled_header target name)
  if(TARGET ${name})
    target_precompile_headers(${target} REUSE_FROM ${name})
  endif()
endfunction()

# zelvo_links(<target> <library> <result>): whether <target> links <library>, directly or through
# the project's own libraries.
function(zelvo_links target library result)
  set(found FALSE)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(linked IN LISTS libraries interface)
    if(linked STREQUAL library)
      set(found TRUE)
    elseif(TARGET ${linked} AND NOT linked MATCHES "::")
      zelvo_links(${linked} ${library} found)
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# zelvo_targets_below(<folder> <result>): the targets made in <folder> and every folder below it.
function(zelvo_targets_below folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS folders)
    zelvo_targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# zelvo_drop_tree_paths(<imported target>): Qt's test library tells every unit that links it where
# its source and build folders lie, for QFINDTESTDATA, which no test here uses; those absolute
# paths would make every clone's test units differ for the compiler cache.
function(zelvo_drop_tree_paths target)
  get_target_property(definitions ${target} INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(${target} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${definitions}")
endfunction()

# zelvo_light_debug_info(): the targets made after this call in the calling folder carry line
# tables only (enough for a backtrace) in the default build; for the tests, benchmarks and tools,
# which no one steps through, while the product keeps its full debug information. A Debug build
# keeps it everywhere.
macro(zelvo_light_debug_info)
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    add_compile_options(-g1)
  endif()
endmacro()

# zelvo_quick_test_code(): the targets made after this call in the calling folder are optimised for
# debugging (-Og) instead of speed in the default build. For the test programs: their own code is a
# list of cases run once, and -Og compiles a GoogleTest unit in about two thirds of the time -O2
# takes (measured 9.1 s -> 6.0 s, 5.7 s -> 4.0 s of CPU). The code they test is the product's
# libraries, built as the product is; the benchmarks and tools keep -O2.
macro(zelvo_quick_test_code)
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    add_compile_options(-Og)
  endif()
endmacro()
