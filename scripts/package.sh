#!/usr/bin/env bash
# Builds the Debian package build/zelvo-viewer_<version>_<arch>.deb (install it with
# `apt install ./build/zelvo-viewer_*.deb`) and checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${ZELVO_BUILD_DIR:-build}
GENERATOR=()
[[ -f "$BUILD_DIR/build.ninja" || -f "$BUILD_DIR/CMakeCache.txt" ]] || GENERATOR=(-G Ninja)
# The package installs under /usr, and the install prefix is compiled into the programs (the
# format helper's path that polkit names): the tree is configured for it.
cmake -S . -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
(cd "$BUILD_DIR" && cpack -G DEB)
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
DEB="$BUILD_DIR/zelvo-viewer_${VERSION}_$(dpkg --print-architecture).deb"
lintian --fail-on error "$DEB"
echo "Wrote $DEB"
