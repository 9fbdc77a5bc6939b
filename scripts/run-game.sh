#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; without a display it
# runs headless for a fixed number of frames. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
jobs="${ARCHERY_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target archery-runner
if [ $# -gt 0 ]; then
  exec build/release/archery-runner "$@"
fi
exec build/release/archery-runner --headless --frames 600
