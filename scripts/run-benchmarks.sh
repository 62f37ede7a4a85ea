#!/usr/bin/env bash
# Builds everything, then runs every benchmark program that the build made and prints what each
# measured (each compares itself with a baseline measured in the same run). The windowed ones run
# offscreen; start-up also runs on an X display. Exit status 1 when a benchmark failed to run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${ZELVO_BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

BENCHMARKS=(bench_scan bench_trips bench_telemetry bench_structure_check bench_playback bench_sync bench_soak bench_startup bench_readout bench_settings_window bench_drive_records bench_records_memory bench_trip_map bench_sha256 bench_picture_scaler bench_library_import bench_library_search bench_library_list bench_render)
status=0
for name in "${BENCHMARKS[@]}"; do
  program="$BUILD_DIR/bench/$name"
  if [[ ! -x "$program" ]]; then
    echo "== $name: not built here, skipped"
    continue
  fi
  echo "== $name"
  if ! "$program"; then
    echo "   $name FAILED"
    status=1
  fi
done

# Start-up once more on an X display, as a desktop user starts the viewer: there the graphics stack
# can load before the first frame, which offscreen never shows.
if [[ -x "$BUILD_DIR/bench/bench_startup" ]] && command -v xvfb-run >/dev/null; then
  echo "== bench_startup on an X display (Xvfb)"
  if ! QT_QPA_PLATFORM=xcb xvfb-run -a "$BUILD_DIR/bench/bench_startup"; then
    echo "   bench_startup on an X display FAILED"
    status=1
  fi
fi
exit $status
