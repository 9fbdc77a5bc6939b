#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
preset="${ARCHERY_PRESET:-default}"
jobs="${ARCHERY_JOBS:-$(nproc)}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" --timeout 300
# The levels' difficulty, measured against the curve the game aims for (exits non-zero when it misses).
"build/$preset/archery-runner" --difficulty-report "build/$preset/difficulty" --levels 30 --runs 10
# The browser version and its tests in chromium (set ARCHERY_SKIP_WEB=1 to leave them out).
if [ "${ARCHERY_SKIP_WEB:-0}" != 1 ]; then
  ARCHERY_JOBS="$jobs" scripts/test-web.sh
fi
