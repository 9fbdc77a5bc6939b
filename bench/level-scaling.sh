#!/bin/sh
# Whether a long autoplayed run costs per level what a short one does: builds the game in the
# release preset, plays 50 and 1000 levels headless from fresh data folders, and prints the wall
# time per level of each and their ratio. Exits 1 above the target ratio (LEVEL_SCALING_TARGET,
# 1.3 by default); the figures are wall times, so run it on a machine that is otherwise quiet.
#
#   bench/level-scaling.sh            # SHORT=50 LONG=1000 JOBS=6 can be set in the environment
#   GAME=/tmp/old/archery-runner bench/level-scaling.sh   # measures that build instead, building nothing
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
short=${SHORT:-50}
long=${LONG:-1000}
target=${LEVEL_SCALING_TARGET:-1.3}

game=${GAME:-}
if [ -z "$game" ]; then
    cd "$root"
    cmake --preset release >/dev/null
    cmake --build --preset release --target archery-runner -j "${JOBS:-6}" >/dev/null
    game="$root/build/release/archery-runner"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The wall seconds of one run of that many levels, read from its summary line.
wall_of() {
    data="$scratch/data-$1-$2"
    mkdir "$data"
    summary=$("$game" --headless --autoplay --levels "$1" --data-dir "$data" 2>/dev/null)
    echo "$summary" | sed -n 's/.*wall \([0-9.]*\) s.*/\1/p'
}

# The short run is quick enough to take the best of three, which keeps a stray stall out of it.
best_short=""
for attempt in 1 2 3; do
    wall=$(wall_of "$short" "$attempt")
    best_short=$(awk -v a="$wall" -v b="$best_short" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
long_wall=$(wall_of "$long" 1)

awk -v sw="$best_short" -v sn="$short" -v lw="$long_wall" -v ln="$long" -v target="$target" 'BEGIN {
    s = sw / sn; l = lw / ln; ratio = l / s
    printf "%d levels: %.2f s, %.4f s per level\n", sn, sw, s
    printf "%d levels: %.2f s, %.4f s per level\n", ln, lw, l
    printf "ratio %.2fx (target at most %.2fx)\n", ratio, target
    exit ratio > target ? 1 : 0
}'
