#!/usr/bin/env bash
# Builds the browser build's speed program (the game, the engine and every library) at -O2 (the web
# preset, build-web) and at -Os (build-web-os), then prints each wasm's size, raw and gzipped, and
# the speed program's times under node, side by side, for choosing the level the page ships.
#
#   scripts/web/compare_optimisation.sh [ROUNDS]    ROUNDS runs of each program (default 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
rounds="${1:-3}"
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc

# The folder of each level; -Os gets its own, beside the preset's, on the same libraries.
KH_LEVELS=("O2 build-web" "Os build-web-os")

for row in "${KH_LEVELS[@]}"; do
  read -r level dir <<<"$row"
  if [ "$dir" = build-web ]; then
    cmake --preset web >/dev/null
  else
    cmake --preset web -B "$dir" -DCMAKE_C_FLAGS_RELEASE="-$level -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-$level -DNDEBUG" >/dev/null
  fi
  EM_CONFIG="$root/build-web/deps/emscripten/config" NODE_PATH=/usr/share/nodejs cmake --build "$dir" --target speed smoke -j6 >/dev/null
done

echo "wasm size (bytes: raw, gzip -9):"
for row in "${KH_LEVELS[@]}"; do
  read -r level dir <<<"$row"
  for f in "$dir/web/speed/speed.wasm" "$dir/web/smoke/smoke.wasm" "$dir/web/speed/speed.js"; do
    printf '  -%s  %-34s %9d %9d\n' "$level" "${f#"$dir"/}" "$(stat -c %s "$f")" "$(gzip -9 -n -c "$f" | wc -c)"
  done
done
echo "speed under node (median of each program's rounds; $rounds runs of each, alternating):"
for n in $(seq "$rounds"); do
  for row in "${KH_LEVELS[@]}"; do
    read -r level dir <<<"$row"
    node "$dir/web/speed/speed.js" "$root/content" "$font" | sed "s/^/  -$level run $n  /"
  done
done
