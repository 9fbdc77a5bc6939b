#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; with no arguments it lets the
# autopilot play three levels headless, in a throwaway data folder so the player's own
# progress stays as it was. Extra arguments go to the game instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
jobs="${ARCHERY_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target archery-runner
if [ $# -gt 0 ]; then
  exec build/release/archery-runner "$@"
fi
data_dir="$(mktemp -d)"
trap 'rm -rf "$data_dir"' EXIT
build/release/archery-runner --headless --autoplay --levels 3 --data-dir "$data_dir"
