#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each for SECONDS (default 60).
# Findings land in fuzz-out/<target>/; the corpora grow in fuzz-out/<target>/corpus.
# Memory is limited: no input of a few kilobytes may make a reader hold more than RSS_LIMIT_MB in
# all (sanitizer overhead included) or ask for more than MALLOC_LIMIT_MB at once, so a reader
# whose memory grows with what a file claims rather than what it holds fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
RSS_LIMIT_MB=${RSS_LIMIT_MB:-1024}
MALLOC_LIMIT_MB=${MALLOC_LIMIT_MB:-64}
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
  if ! "$fuzzer" -max_total_time="$SECONDS_EACH" -rss_limit_mb="$RSS_LIMIT_MB" \
      -malloc_limit_mb="$MALLOC_LIMIT_MB" -timeout=10 \
      -artifact_prefix="$out/" -print_final_stats=1 "${args[@]}" 2>"$out/log.txt"; then
    status=1
    echo "   FINDING: see $out/"
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$out/log.txt" | sed 's/^/   /' || true
done
exit $status
