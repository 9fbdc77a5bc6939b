#!/usr/bin/env bash
# Builds and runs the two programs of tests/consumers/ the way another project would use ours:
# one finds the package installed from an existing build (find_package), the other builds the
# libraries inside itself (add_subdirectory). Their build folders live under the given build
# folder, so a second run rebuilds only what changed.
# Usage: scripts/build-consumers.sh BUILD_FOLDER [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:?usage: $0 BUILD_FOLDER [JOBS]}")"
jobs="${2:-$(nproc)}"
consumers="$build/consumers"

cmake --install "$build" --prefix "$consumers/prefix" >/dev/null
cmake -S tests/consumers/package -B "$consumers/package" -DCMAKE_PREFIX_PATH="$consumers/prefix" >/dev/null
cmake --build "$consumers/package" -j "$jobs"
"$consumers/package/play-a-level"

cmake -S tests/consumers/subdirectory -B "$consumers/subdirectory" >/dev/null
cmake --build "$consumers/subdirectory" -j "$jobs"
"$consumers/subdirectory/drop-a-box"
