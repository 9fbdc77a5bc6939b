#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first optimised, then
# under the address and undefined-behaviour sanitizers (ARCHERY_PRESETS picks others).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
# A full run needs about 4 GB of disk (the two builds, the browser build and its libraries).
df -h . | tail -1
# The sources are kept as .clang-format says: a file that differs fails the run before anything builds.
scripts/check-format.sh
presets="${ARCHERY_PRESETS:-default asan}"
jobs="${ARCHERY_JOBS:-$(nproc)}"
for preset in $presets; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    # Tests labelled serial hold to a timeout; they run alone, after the rest, so that a
    # loaded machine does not push them past it.
    ctest --preset "$preset" -j "$jobs" --timeout 300 --label-exclude serial
    ctest --preset "$preset" -j 1 --timeout 300 --label-regex serial
done
# The levels' difficulty, measured against the curve the game aims for (exits non-zero when it
# misses), on the first preset's build: the game's own results, whatever the sanitizers say.
first="${presets%% *}"
"build/$first/archery-runner" --difficulty-report "build/$first/difficulty" --levels 30 --runs 10
scripts/build-consumers.sh "build/$first" "$jobs"
# The browser version and its tests in chromium (set ARCHERY_SKIP_WEB=1 to leave them out); its
# headless program for Node is held to the same results as the native one.
if [ "${ARCHERY_SKIP_WEB:-0}" != 1 ]; then
  ARCHERY_JOBS="$jobs" ARCHERY_NATIVE="$PWD/build/$first/archery-runner" scripts/test-web.sh
fi
