#!/usr/bin/env bash
# Writes the game's font cut to the characters the game draws (tools/web/cut-font): every string of
# content/'s JSON files and every string literal of the sources that draw (engine, game, app).
#
#   scripts/web/cut_font.sh OUT_FILE [CUT_FONT_TOOL]    the tool defaults to build/tools/web/cut-font
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:?usage: scripts/web/cut_font.sh OUT_FILE [CUT_FONT_TOOL]}"
tool="${2:-$root/build/tools/web/cut-font}"
[ -x "$tool" ] || { echo "error: cut-font: $tool: not built (cmake --build --preset default --target cut-font)" >&2; exit 2; }

# The folders whose string literals may reach the screen; tools/ and tests/ never draw in the game.
KH_DRAWING_SOURCES=(engine game app)

args=(--content "$root/content" --out "$out")
for d in "${KH_DRAWING_SOURCES[@]}"; do args+=(--source "$root/$d"); done
exec "$tool" "${args[@]}"
