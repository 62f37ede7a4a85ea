#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${ZELVO_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
# QtWebEngine refuses to start as root unless its sandbox is off; only the tests set this.
export QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300
