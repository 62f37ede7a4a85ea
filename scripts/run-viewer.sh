#!/usr/bin/env bash
# Builds the viewer and starts it on PATH (a card folder or a recording),
# or on a demo card generated on first use when no PATH is given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${ZELVO_BUILD_DIR:-build}
if [[ $# -eq 0 ]]; then
  DEMO_CARD="$BUILD_DIR/demo-card"
  if [[ ! -f "$DEMO_CARD/.complete" ]]; then
    echo "Generating the demo card in $DEMO_CARD ..."
    rm -rf "$DEMO_CARD"
    "$BUILD_DIR/tools/fixturegen/zelvo-fixturegen" card "$DEMO_CARD"
    touch "$DEMO_CARD/.complete"
  fi
  set -- "$DEMO_CARD"
fi
if [[ $(id -u) -eq 0 ]]; then
  # The map's web engine refuses to start its sandbox for root; a desktop user never needs this.
  echo "Running as root: the map's web sandbox is switched off for this session." >&2
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$BUILD_DIR/src/app/zelvo-viewer" "$@"
