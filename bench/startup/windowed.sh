#!/usr/bin/env bash
# Start-up to room1's first frame in a window, the game against the floor that decodes and draws
# the same pictures in a window (startup_bare_sdl window-pictures), in turn, RUNS times each, on
# the display already open (bench/compare.sh runs it under one xvfb-run, so that the X server's
# own start is not timed). Prints "GAME_MS FLOOR_MS", the medians.
#   bench/startup/windowed.sh GAME FLOOR LIST DATA_DIR RUNS
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$1 floor=$2 list=$3 data=$4 runs=$5
. bench/timing.sh
"$game" --windowed --frames 1 --scene room1 --data-dir "$data" >/dev/null 2>&1 && "$floor" window-pictures "$list"  # warm up
g=() f=()
for _ in $(seq "$runs"); do
  g+=("$(ms "$game" --windowed --frames 1 --scene room1 --data-dir "$data")")
  f+=("$(ms "$floor" window-pictures "$list")")
done
echo "$(printf '%s\n' "${g[@]}" | median) $(printf '%s\n' "${f[@]}" | median)"
