#!/usr/bin/env bash
# The game against the bare SDL floor (bench/startup/bare_sdl.cpp), side by side in one run, on
# this machine: start-up, a fade frame, a slide frame and a static frame (headless, software
# renderer, every frame drawn), the CPU per presented frame of a 3-second fade in a window under
# Xvfb, and the replay through the door's fades. Prints each figure and each ratio with its limit;
# exits 1 if a ratio is over its limit. The README's figures come from here.
#   bench/compare.sh [BUILD_DIR] [RUNS]     (default: build, 9; start-up takes 3 x RUNS runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-9}"
game="$build/app/keyhole-hours" bare="$build/bench/startup_bare_sdl" cost="$build/bench/frame_cost"
for f in "$game" "$bare" "$cost"; do
  [ -x "$f" ] || { echo "error: $f is not built (cmake --build $build)" >&2; exit 2; }
done
export KH_CONTENT="$PWD/content"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

. bench/timing.sh
failed=0
row() {  # name game bare limit
  local r; r=$(ratio "$2" "$3")
  local ok; ok=$(awk -v r="$r" -v l="$4" 'BEGIN { print (r <= l) ? "ok" : "OVER" }')
  [ "$ok" = ok ] || failed=1
  printf '%-44s %10s %10s %7s  (limit %s) %s\n' "$1" "$2" "$3" "$r" "$4" "$ok"
}
# The figure a frame program prints: its second word.
figure() { "$@" 2>/dev/null | awk '{ print $2 }'; }

printf '%-44s %10s %10s %7s\n' "" "game" "bare" "ratio"
# Start-up: both in turn, three times RUNS each.
"$game" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1 && "$bare"  # warm the file cache
first=() room=() floor=()
for _ in $(seq $((runs * 3))); do
  first+=("$(ms "$game" --headless --frames 1 --data-dir "$data")")
  room+=("$(ms "$game" --headless --frames 1 --scene room1 --data-dir "$data")")
  floor+=("$(ms "$bare")")
done
b=$(printf '%s\n' "${floor[@]}" | median)
row "start-up to the first screen's frame, ms" "$(printf '%s\n' "${first[@]}" | median)" "$b" 2
row "start-up to room1's first frame, ms" "$(printf '%s\n' "${room[@]}" | median)" "$b" 2

# Frames, headless: game and bare in turn, RUNS times each, the median of their medians.
for mode in fade slide static; do
  g=() f=()
  for _ in $(seq "$runs"); do
    g+=("$(figure "$cost" "$mode" 120)")
    f+=("$(figure "$bare" "$mode" 120)")
  done
  row "$mode frame (headless, drawn), ms" "$(printf '%s\n' "${g[@]}" | median)" "$(printf '%s\n' "${f[@]}" | median)" 2
done

# A 3-second fade in a window: CPU per presented frame, through the same renderer.
if command -v xvfb-run >/dev/null 2>&1; then
  for driver in software opengl; do
    g=() f=()
    for _ in $(seq 3); do
      g+=("$(SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1280x1024x24" "$cost" window-fade 180 2>/dev/null | awk '{ print $2 }')")
      f+=("$(SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1280x1024x24" "$bare" window-fade 180 2>/dev/null | awk '{ print $2 }')")
    done
    row "fade in a window ($driver), CPU ms/frame" "$(printf '%s\n' "${g[@]}" | median)" "$(printf '%s\n' "${f[@]}" | median)" 1.5
  done
else
  echo "fade in a window: skipped (install xvfb)"
fi

# The replay through the door: a 3-second fade each way.
t=()
for _ in $(seq 3); do t+=("$(ms "$game" --headless --content content --replay content/replays/room1_save_and_leave.txt)"); done
echo "replay room1_save_and_leave (headless): $(printf '%s\n' "${t[@]}" | median) ms (limit 1000)"
exit $failed
