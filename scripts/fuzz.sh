#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each for SECONDS (default 60).
# Findings land in fuzz-out/<target>/; the corpora grow in fuzz-out/<target>/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
bash scripts/install-deps.sh
BUILD_DIR=build-fuzz
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELVO_BUILD_FUZZERS=ON -DZELVO_BUILD_GUI=OFF -DZELVO_BUILD_TESTS=OFF -DZELVO_BUILD_BENCHMARKS=OFF
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
status=0
for fuzzer in "$BUILD_DIR"/fuzz/fuzz_*; do
  [[ -f "$fuzzer" && -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  out="fuzz-out/$name"
  mkdir -p "$out/corpus"
  seeds="fuzz/seeds/$name"
  echo "== $name for ${SECONDS_EACH}s"
  args=("$out/corpus")
  [[ -d "$seeds" ]] && args+=("$seeds")
  if ! "$fuzzer" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$out/" -print_final_stats=1 "${args[@]}" 2>"$out/log.txt"; then
    status=1
    echo "   FINDING: see $out/"
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$out/log.txt" | sed 's/^/   /' || true
done
exit $status
