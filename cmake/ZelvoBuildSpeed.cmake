# How the tree builds fast without building less: a compiler cache that every clone of the tree
# shares, and a faster linker. Each is used only when installed (scripts/install-deps.sh installs
# both); without them the tree builds the same programs, only slower.

# The compiler cache. Paths below the source tree are hashed relative to it (base_dir), the build
# folder itself is not hashed (hash_dir off) and debug information names the tree as "." rather
# than by its absolute path, so that a fresh clone in another folder, as CI makes right after a
# session, is served what an earlier clone compiled. The cache is ccache's own, in the user's
# cache folder ($XDG_CACHE_HOME/ccache, else ~/.cache/ccache). Precompiled headers are hashed by
# their contents, hence the sloppiness about their times.
option(ZELVO_USE_CCACHE "Compile through ccache when it is installed" ON)
find_program(ZELVO_CCACHE_PROGRAM ccache)
if(ZELVO_USE_CCACHE AND ZELVO_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(zelvo_ccache_launcher env
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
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
