#!/usr/bin/env bash
# Start-up to the first frame of the first screen, the boot screen (keyhole-hours --headless
# --frames 1), and to the first frame of room1 (--scene room1) beside it, against a bare SDL
# program that opens the same offscreen window, clears and presents once. Both run in turn, RUNS
# times each, in one go; prints the median wall time of each and their ratio, and fails if the game
# takes 3 times the bare program or more.
#   bench/startup/run.sh [BUILD_DIR] [RUNS]     (default: build, 21)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
runs="${2:-21}"
game="$build/app/keyhole-hours"
bare="$build/bench/startup_bare_sdl"
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "error: $f is not built (cmake --build $build)" >&2; exit 2; }
done

. bench/timing.sh

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1  # warm the file cache
"$bare"
game_times=() bare_times=()
for _ in $(seq "$runs"); do
  game_times+=("$(ms "$game" --headless --frames 1 --data-dir "$data")")
  bare_times+=("$(ms "$bare")")
done
g=$(printf '%s\n' "${game_times[@]}" | median 1)
b=$(printf '%s\n' "${bare_times[@]}" | median 1)
ratio=$(ratio "$g" "$b")
room1_times=()
for _ in $(seq "$runs"); do room1_times+=("$(ms "$game" --headless --frames 1 --scene room1 --data-dir "$data")"); done
r=$(printf '%s\n' "${room1_times[@]}" | median 1)
echo "start-up to the first frame of boot:  $g ms"
echo "start-up to the first frame of room1: $r ms"
echo "bare SDL init, clear, present:        $b ms"
echo "ratio:                                $ratio (limit 3)"
awk -v r="$ratio" 'BEGIN { exit !(r < 3) }'
