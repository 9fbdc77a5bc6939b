#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and undefined-behaviour
# sanitizers in build/fuzz, then runs each for a while from its committed corpus.
#
#   fuzz/run-libfuzzer.sh [seconds per target, default 60] [target ...]
#
# New inputs go to build/fuzz/corpus/<target>, crashing ones to build/fuzz/findings/<target>;
# the committed corpus is only read. Needs clang and libclang-rt-14-dev (or the matching one).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ContentFuzzer StoredSettingsFuzzer PngFuzzer WavFuzzer GlbFuzzer)
declare -A corpus=([ContentFuzzer]=content [StoredSettingsFuzzer]=settings [PngFuzzer]=png [WavFuzzer]=wav [GlbFuzzer]=glb)

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DARCHERY_SANITIZE=ON -DARCHERY_FUZZ_LIBFUZZER=ON \
      -DARCHERY_BUILD_TESTS=OFF -DARCHERY_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ARCHERY_JOBS:-4}" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  found="$build/corpus/$target"
  findings="$build/findings/$target/"
  mkdir -p "$found" "$findings"
  echo "== $target for $seconds s" >&2
  "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=1024 \
      -artifact_prefix="$findings" "$found" "fuzz/corpus/${corpus[$target]}" || status=1
done
exit $status
