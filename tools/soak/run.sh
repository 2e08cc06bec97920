#!/usr/bin/env bash
# The soak: writes a replay of random play joined to the shipped way through (soak-replay), runs it
# headless through the game binary on a fresh data folder, and reports the seed, the wall time, the
# resident memory after the first minute and at the end, the banners created and left alive, and
# the error lines. Any error line, a
# failed line, a crash or a sanitizer report fails it, naming the replay line.
#
#   tools/soak/run.sh [--minutes M] [--seed N] [--build DIR] [--content DIR] [--work DIR] [--no-rss] [--draw]
#
# Defaults: 60 minutes of game time, a seed from the clock (printed, with the command that repeats
# the run), the build in build/, the source tree's content, a work folder under /tmp. --no-rss
# leaves the memory out (sanitizer builds, whose allocator keeps freed memory aside); --draw draws
# every frame, as a window would, where a headless run draws only the last.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
minutes=60 seed="" build="$root/build" content="$root/content" work="" rss=1 draw=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=${2:?--minutes needs a value}; shift 2 ;;
    --seed) seed=${2:?--seed needs a value}; shift 2 ;;
    --build) build=${2:?--build needs a value}; shift 2 ;;
    --content) content=${2:?--content needs a value}; shift 2 ;;
    --work) work=${2:?--work needs a value}; shift 2 ;;
    --no-rss) rss=0; shift ;;
    --draw) draw=(--draw-every-frame); shift ;;
    *) echo "usage: $0 [--minutes M] [--seed N] [--build DIR] [--content DIR] [--work DIR] [--no-rss] [--draw]" >&2; exit 2 ;;
  esac
done
[ -n "$seed" ] || seed=$(( ($$ ^ $(date +%s)) % 100000 ))
ownWork=0
[ -n "$work" ] || { work=$(mktemp -d /tmp/keyhole-soak.XXXXXX) && ownWork=1; }
game="$build/app/keyhole-hours" generator="$build/tools/soak/soak-replay"
for tool in "$game" "$generator"; do
  [ -x "$tool" ] || { echo "soak: $tool: not built (cmake --build $build)" >&2; exit 2; }
done

rm -rf "$work/data" && mkdir -p "$work/data" || exit 2
replay="$work/soak.txt" trace="$work/trace.txt" err="$work/stderr.txt"
rssFlag=()
[ "$rss" = 1 ] || rssFlag=(--no-rss)
"$generator" --content "$content" --seed "$seed" --minutes "$minutes" "${rssFlag[@]}" --out "$replay" 2>/dev/null || {
  "$generator" --content "$content" --seed "$seed" --minutes "$minutes" "${rssFlag[@]}" --out "$replay"; exit 2; }
echo "soak: seed $seed, $minutes minutes of game time, $(grep -vc '^expect no errors$' "$replay") lines of play"
again="$0 --minutes $minutes --seed $seed --build $build"
[ "$content" = "$root/content" ] || again+=" --content $content"
[ "$rss" = 1 ] || again+=" --no-rss"
[ ${#draw[@]} = 0 ] || again+=" --draw"
echo "soak: to repeat: $again"

start=$(date +%s%N)
"$game" --headless --android "${draw[@]}" --content "$content" --data-dir "$work/data" --replay "$replay" --trace "$trace" >/dev/null 2>"$err"
code=$?
wall=$(( ($(date +%s%N) - start) / 1000000 ))

errors=$(awk '$3 == "error"' "$trace" | wc -l)
echo "soak: wall time $((wall / 1000)).$(printf '%03d' $((wall % 1000))) s, $(awk 'END { print $2 }' "$trace") s of game time (it stands still in the background), $errors error lines"
awk '$3 == "rss" { $1 = ""; $2 = ""; $3 = ""; sub(/^ +/, ""); print "soak: resident memory: " $0 }' "$trace"
# The simulated network tells how many banners are alive at each banner created or destroyed.
awk '$3 == "ad" && $4 == "banner" && $6 == "create" { made++ } $3 == "ad" && match($0, /alive=[0-9]+/) { alive = substr($0, RSTART + 6, RLENGTH - 6) }
     END { if (made) print "soak: banners: " made " created, " alive " alive at the end" }' "$trace"

failed=0
if [ "$code" -ne 0 ] || [ "$errors" -ne 0 ]; then failed=1; fi
if grep -q "AddressSanitizer\|LeakSanitizer\|runtime error:" "$err"; then failed=1; fi
if [ "$failed" = 1 ]; then
  echo "soak: FAILED (exit $code); the game's output:"
  sed 's/^/  /' "$err" | head -40
  # A failed 'expect no errors' names the line after the one that wrote the error line.
  where=$(grep -o "^$replay:[0-9]*: expected no error lines" "$err" | head -1 | sed "s|^$replay:\([0-9]*\):.*|\1|")
  [ -n "$where" ] && echo "soak: the error line came during line $((where - 1)) of $replay: $(sed -n "$((where - 1))p" "$replay")"
  echo "soak: the replay and its trace are kept in $work"
  exit 1
fi
echo "soak: passed"
if [ "$ownWork" = 1 ]; then rm -rf "$work"; else rm -rf "$work/data"; fi
