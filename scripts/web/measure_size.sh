#!/usr/bin/env bash
# Prints what the browser build's page loads: each file's size and its size gzipped (gzip -9, as a
# server would send it), a subtotal for each folder given, and the total against the goal for a
# phone (12 MB gzipped; MB = 1,000,000 bytes).
#
#   scripts/web/measure_size.sh [--quiet] [--goal] [PATH...]
#
# PATH is a file or a folder (every file under it); the default is the bundle extras' three
# folders (build-web/bundle-extras/{content,fonts,flags}, made by scripts/web/bundle_extras.sh).
# Give the page's own files (its .html, .js, .wasm, manifest, icons, service worker) too, to
# measure all the page loads.
# --quiet prints only the subtotals and the total; --goal exits 1 when the total is over the goal.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

KH_WEB_GOAL_GZIPPED_BYTES=12000000

quiet=0 goal=0 paths=()
for a in "$@"; do
  case "$a" in
    --quiet) quiet=1 ;;
    --goal) goal=1 ;;
    -*) echo "measure_size: unknown option '$a'" >&2; exit 2 ;;
    *) paths+=("$a") ;;
  esac
done
extras="$root/build-web/bundle-extras"
[ ${#paths[@]} -gt 0 ] || paths=("$extras/content" "$extras/fonts" "$extras/flags")

mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }

total_raw=0 total_gz=0 count=0
for p in "${paths[@]}"; do
  [ -e "$p" ] || { echo "measure_size: $p: no such file or folder" >&2; exit 2; }
  sub_raw=0 sub_gz=0
  while IFS= read -r -d '' f; do
    raw=$(stat -c %s "$f")
    gz=$(gzip -9 -n -c "$f" | wc -c)
    [ $quiet -eq 1 ] || printf '%10d %10d  %s\n' "$raw" "$gz" "${f#"$root"/}"
    sub_raw=$((sub_raw + raw)) sub_gz=$((sub_gz + gz)) count=$((count + 1))
  done < <(find "$p" -type f -print0 | sort -z)
  printf '%10d %10d  %s (%s gzipped)\n' "$sub_raw" "$sub_gz" "${p#"$root"/}" "$(mb "$sub_gz")"
  total_raw=$((total_raw + sub_raw)) total_gz=$((total_gz + sub_gz))
done
printf '%10d %10d  total of %d files: %s, %s gzipped (goal: %s gzipped)\n' "$total_raw" "$total_gz" "$count" \
  "$(mb "$total_raw")" "$(mb "$total_gz")" "$(mb "$KH_WEB_GOAL_GZIPPED_BYTES")"
if [ $goal -eq 1 ] && [ "$total_gz" -gt "$KH_WEB_GOAL_GZIPPED_BYTES" ]; then
  echo "measure_size: $(mb "$total_gz") gzipped is over the goal of $(mb "$KH_WEB_GOAL_GZIPPED_BYTES")" >&2
  exit 1
fi
