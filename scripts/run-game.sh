#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window where a display is reachable,
# headless where there is none, saying which on standard error. With no arguments the window
# plays from the player's own progress, and headless the autopilot plays three levels in a
# throwaway data folder so the player's own progress stays as it was. Arguments go to the game
# as they are; without a display, --headless is added unless they hold it already.
set -euo pipefail
cd "$(dirname "$0")/.."

# The Wayland compositor's socket exists, or the X server answers: a socket that exists or a port
# that accepts is not enough, since a hung server accepts and never answers (xdpyinfo would wait
# for it for ever, hence the time limit).
display_reachable() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    local socket="$WAYLAND_DISPLAY"
    [[ "$socket" == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
    [ -S "$socket" ] && return 0
  fi
  [ -n "${DISPLAY:-}" ] && timeout 5 xdpyinfo >/dev/null 2>&1
}

scripts/bootstrap.sh
jobs="${ARCHERY_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target archery-runner
game=build/release/archery-runner

asks_headless=0
for argument in "$@"; do
  if [ "$argument" = --headless ]; then asks_headless=1; fi
done
if [ $asks_headless -eq 1 ]; then
  echo "run-game: running headless, as asked" >&2
  exec "$game" "$@"
fi
if display_reachable; then
  echo "run-game: a display is reachable; opening the game's window" >&2
  exec "$game" "$@"
fi
if [ $# -gt 0 ]; then
  echo "run-game: no display is reachable (DISPLAY, WAYLAND_DISPLAY); running headless" >&2
  exec "$game" --headless "$@"
fi
echo "run-game: no display is reachable (DISPLAY, WAYLAND_DISPLAY); the autopilot plays three levels headless" >&2
data_dir="$(mktemp -d)"
trap 'rm -rf "$data_dir"' EXIT
"$game" --headless --autoplay --levels 3 --data-dir "$data_dir"
