#!/usr/bin/env bash
# The game against its floors, side by side in one run, on this machine. The floors are
# bench/startup/bare_sdl.cpp: the bare SDL program (open the window, clear, present) and the same
# with the pictures room1's first frame shows (bench/first_frame_pictures lists them; the floor
# decodes each with SDL_image and draws it: the least any program must do for that frame).
#   start-up to the boot screen's first frame, headless, against the bare floor
#   start-up to room1's first frame, headless, against the floor with its pictures
#   start-up to room1's first frame in a window under Xvfb, against that floor in a window
#   a fade, a slide and a static frame (headless, software renderer, every frame drawn)
#   the CPU per presented frame of a 3-second fade in a window under Xvfb, each renderer
#   frame_bench's frame with drawing at 8,000 objects against 2,000 (the growth of drawing)
#   the peak resident memory of the walkthrough, every frame drawn, and the replay through the
#   door's fades
# Prints each figure and each ratio with its limit, "ok" or "OVER"; exits 1 if a ratio is over its
# limit. The README's figures come from here.
#   bench/compare.sh [BUILD_DIR] [RUNS]     (default: build, 9; start-up takes 3 x RUNS runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-9}"
game="$build/app/keyhole-hours" bare="$build/bench/startup_bare_sdl" cost="$build/bench/frame_cost"
pictures="$build/bench/first_frame_pictures" frame_bench="$build/bench/frame_bench"
for f in "$game" "$bare" "$cost" "$pictures" "$frame_bench"; do
  [ -x "$f" ] || { echo "error: $f is not built (cmake --build $build)" >&2; exit 2; }
done
export KH_CONTENT="$PWD/content"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Limits: the game's figure over the floor's.
readonly kBootLimit=2 kRoomLimit=1.5 kWindowedRoomLimit=2 kFrameLimit=2 kWindowFadeLimit=1.2 kDrawingGrowthLimit=4.2
readonly kScreen="-screen 0 1280x1024x24"

. bench/timing.sh
failed=0
row() {  # name game floor limit
  local r; r=$(ratio "$2" "$3")
  local ok; ok=$(awk -v r="$r" -v l="$4" 'BEGIN { print (r <= l) ? "ok" : "OVER" }')
  [ "$ok" = ok ] || failed=1
  printf '%-52s %10s %10s %7s  (limit %s) %s\n' "$1" "$2" "$3" "$r" "$4" "$ok"
}
# The figure a frame program prints: its second word.
figure() { "$@" 2>/dev/null | awk '{ print $2 }'; }

list="$data/room1_pictures.txt"
"$pictures" room1 >"$list" || { echo "error: $pictures could not list room1's first frame" >&2; exit 1; }
echo "room1's first frame shows $(wc -l <"$list") pictures; the floor with pictures decodes and draws them"
printf '%-52s %10s %10s %7s\n' "" "game" "floor" "ratio"
# Start-up, headless: the four in turn, three times RUNS each.
"$game" --headless --frames 1 --scene room1 --data-dir "$data" >/dev/null 2>&1 && "$bare" pictures "$list"  # warm the file cache
first=() room=() floor=() floor_pictures=()
for _ in $(seq $((runs * 3))); do
  first+=("$(ms "$game" --headless --frames 1 --data-dir "$data")")
  floor+=("$(ms "$bare")")
  room+=("$(ms "$game" --headless --frames 1 --scene room1 --data-dir "$data")")
  floor_pictures+=("$(ms "$bare" pictures "$list")")
done
row "start-up to the boot screen's frame, ms" "$(printf '%s\n' "${first[@]}" | median)" "$(printf '%s\n' "${floor[@]}" | median)" $kBootLimit
row "start-up to room1's first frame, ms" "$(printf '%s\n' "${room[@]}" | median)" "$(printf '%s\n' "${floor_pictures[@]}" | median)" $kRoomLimit

# Start-up in a window: one X server for all the runs, so that its own start is not timed.
have_xvfb=0
command -v xvfb-run >/dev/null 2>&1 && have_xvfb=1
if [ $have_xvfb = 1 ]; then
  read -r g f < <(xvfb-run -a -s "$kScreen" bench/startup/windowed.sh "$game" "$bare" "$list" "$data" "$runs") || true
  [ -n "${f:-}" ] || { echo "error: the start-ups in a window failed (bench/startup/windowed.sh)" >&2; exit 1; }
  row "start-up to room1's first frame in a window, ms" "$g" "$f" $kWindowedRoomLimit
else
  echo "start-up in a window: skipped (install xvfb)"
fi

# Frames, headless: game and bare in turn, RUNS times each, the median of their medians.
for mode in fade slide static; do
  g=() f=()
  for _ in $(seq "$runs"); do
    g+=("$(figure "$cost" "$mode" 120)")
    f+=("$(figure "$bare" "$mode" 120)")
  done
  row "$mode frame (headless, drawn), ms" "$(printf '%s\n' "${g[@]}" | median)" "$(printf '%s\n' "${f[@]}" | median)" $kFrameLimit
done

# A 3-second fade in a window: CPU per presented frame, through the same renderer.
if [ $have_xvfb = 1 ]; then
  for driver in software opengl; do
    g=() f=()
    for _ in $(seq 3); do
      g+=("$(SDL_RENDER_DRIVER=$driver xvfb-run -a -s "$kScreen" "$cost" window-fade 180 2>/dev/null | awk '{ print $2 }')")
      f+=("$(SDL_RENDER_DRIVER=$driver xvfb-run -a -s "$kScreen" "$bare" window-fade 180 2>/dev/null | awk '{ print $2 }')")
    done
    row "fade in a window ($driver), CPU ms/frame" "$(printf '%s\n' "${g[@]}" | median)" "$(printf '%s\n' "${f[@]}" | median)" $kWindowFadeLimit
  done
else
  echo "fade in a window: skipped (install xvfb)"
fi

# Drawing grows with the scene no faster than the scene: one frame with drawing at 8,000 objects
# against 2,000 (the medians of five repetitions, CPU time).
drawing=$("$frame_bench" --benchmark_filter='BM_HeadlessFrameWithDrawing/(2000|8000)$' --benchmark_repetitions=5 \
          --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
at() { awk -F, -v n="\"BM_HeadlessFrameWithDrawing/$1_median\"" '$1 == n { printf "%.2f", $4 }' <<<"$drawing"; }
row "frame with drawing, 8,000 / 2,000 objects, us" "$(at 8000)" "$(at 2000)" $kDrawingGrowthLimit

# The walkthrough (the first launch to the ending and back), every frame drawn: its peak resident
# memory, the kernel's high-water mark.
mkdir -p "$data/walk"
walker=$(realpath "$game")
(cd "$data/walk" && /usr/bin/time -f %M -o "$data/walk/peak_kib" "$walker" --headless --draw-every-frame --content "$KH_CONTENT" \
   --data-dir "$data/walk/data" --replay "$KH_CONTENT/replays/walkthrough.txt" >/dev/null 2>&1) ||
  { echo "error: the walkthrough failed" >&2; exit 1; }
echo "walkthrough (headless, every frame drawn): peak resident memory $(awk '{ printf "%.1f", $1 / 1024 }' "$data/walk/peak_kib") MiB"

# The replay through the door: a 3-second fade each way.
t=()
for _ in $(seq 3); do t+=("$(ms "$game" --headless --content content --replay content/replays/room1_save_and_leave.txt)"); done
echo "replay room1_save_and_leave (headless): $(printf '%s\n' "${t[@]}" | median) ms (limit 1000)"
exit $failed
