#!/usr/bin/env bash
# The shipped replays' wall times: the desktop binary beside the browser build's entry under node
# (the same wasm the page runs, on node's V8), the median of RUNS runs each (default 3). The
# times in Chromium are printed by ./test web (tests/web/replays.test.mjs).
#
#   bench/web_replays.sh [RUNS]     after a default build and a web build (cmake --preset web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/bench/timing.sh"
runs="${1:-3}"
desktop="$root/build/app/keyhole-hours"
web="$root/build-web/web/node/keyhole-hours-node.js"
for f in "$desktop" "$web"; do [ -f "$f" ] || { echo "error: $f: not built" >&2; exit 1; }; done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# One replay's command line after the program: the desktop's tests' own.
replay_args() {
  local name="$1" lang="${2:-}"
  local args=(--headless --content "$root/content" --replay "$root/content/replays/$name")
  [ -n "$lang" ] && args+=(--lang "$lang" --data-dir "$work/data")
  echo "${args[@]}"
}

timed() {  # RUNS medians of: a fresh data folder, then the run
  local i
  for ((i = 0; i < runs; ++i)); do rm -rf "$work/data"; ms "$@"; echo; done | median 0
}

printf '%-28s %12s %12s %8s\n' replay "desktop ms" "web ms" "web/desk"
rows=()
for f in "$root"/content/replays/*.txt; do
  name="$(basename "$f")"
  [ "$name" = walkthrough.txt ] || rows+=("$name")
done
for row in "${rows[@]}" "walkthrough.txt en" "walkthrough.txt ja" "walkthrough.txt ko"; do
  read -r name lang <<<"$row"
  read -ra args <<<"$(replay_args "$name" "$lang")"
  d="$(timed "$desktop" "${args[@]}")"
  w="$(timed node "$web" "${args[@]}")"
  printf '%-28s %12s %12s %8s\n' "$name${lang:+ ($lang)}" "$d" "$w" "$(ratio "$w" "$d")"
done
