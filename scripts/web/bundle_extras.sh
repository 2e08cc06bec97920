#!/usr/bin/env bash
# Makes the files the browser build's page loads besides the wasm, each small for a phone, in
# BUILD_DIR/bundle-extras (made in a .partial folder, then moved into place):
#
#   content/   what the game reads of content/ (as the desktop install: JSON, PNG, WAV, Ogg; not
#              the replays, the guides or the SVGs), its PNGs repacked to the same pixels in
#              fewer bytes                                  -> /content in the game's file system
#   fonts/     NotoSansCJKjp-Regular.otf, the font cut to the characters the game draws
#                                                           -> /usr/share/fonts/opentype/noto
#   flags/     xx.png, every country's flag packed at the size the consent screen draws it
#                                                           -> /usr/share/iso-flags-png-320x240
#   preload.txt  one emcc --preload-file argument a line (SOURCE@PATH) for the three folders
#
# The game finds the font and the flags where it finds them on the desktop (findFont, the
# country table's flag folder), so neither needs a change in the game.
#
#   scripts/web/bundle_extras.sh [BUILD_DIR]    BUILD_DIR defaults to build-web
#
# Made again only when the content, the sources whose texts it collects, the tools or the flags'
# and the font's packages are newer than the last one made.
#
# The host tools (tools/web: cut-font, pack-flags, repack-pictures) are built in the default preset's folder, build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="$(realpath -m "${1:-$root/build-web}")"
out="$build_dir/bundle-extras"
host_build="$root/build"

# The picker's rows draw the flags at 131 x 94 and the consent screen's Flag (content/scenes/gdpr.json)
# the picked one in a 320 x 240 frame. Packed at 160 x 120 they are 1.96 MB against 4.81 at their
# own size: the rows shrink them a little, the picked flag is drawn from it at twice its size
# (their colours are flat fields, which hold up), and the page stays near its 12 MB goal.
# KH_FLAG_SIZE=320x240 packs them at the package's own size.
KH_FLAG_SIZE="${KH_FLAG_SIZE:-160x120}"
# The music and the falls' water (Ogg Vorbis, 128 kbit/s on the desktop) are encoded again at this
# oggenc quality for the page: 0 is about 64 kbit/s, which a phone's speaker or earbuds do not tell
# apart, and halves the page's sound (2.9 -> 1.3 MB). The effects stay as they are (short WAVs).
KH_WEB_OGG_QUALITY="${KH_WEB_OGG_QUALITY:-0}"
# What the game reads of content/, as the desktop install takes it (app/CMakeLists.txt).
KH_CONTENT_PATTERNS=('*.json' '*.png' '*.wav' '*.ogg')
KH_CONTENT_LEFT_OUT=(replays)

fail() { echo "error: bundle extras: $*" >&2; exit 1; }

[ -f "$host_build/CMakeCache.txt" ] || cmake --preset default >/dev/null
cmake --build "$host_build" --target cut-font pack-flags repack-pictures -j6 >/dev/null ||
  fail "the host tools did not build (cmake --build --preset default --target cut-font pack-flags repack-pictures)"

# Up to date when nothing it is made from is newer than the last one made.
inputs=("$root/content" "$root/engine" "$root/game" "$root/app" "$root/scripts/web/bundle_extras.sh" "$root/scripts/web/cut_font.sh"
        "$host_build/tools/web" /usr/share/iso-flags-png-320x240 /usr/share/fonts/opentype/noto)
if [ -f "$out/preload.txt" ] && [ "$(cat "$out/flag_size.txt" 2>/dev/null)" = "$KH_FLAG_SIZE $KH_WEB_OGG_QUALITY" ] && [ -z "$(find "${inputs[@]}" -newer "$out/preload.txt" -print -quit 2>/dev/null)" ]; then
  echo "bundle extras: up to date in $out"
  exit 0
fi

rm -rf "$out.partial"
mkdir -p "$out.partial/content" "$out.partial/fonts" "$out.partial/flags"

find_args=()
for d in "${KH_CONTENT_LEFT_OUT[@]}"; do find_args+=(-path "./$d" -prune -o); done
find_args+=(-type f '(')
first=1
for p in "${KH_CONTENT_PATTERNS[@]}"; do
  [ $first -eq 1 ] || find_args+=(-o)
  find_args+=(-name "$p"); first=0
done
find_args+=(')' -print)
(cd "$root/content" && find . "${find_args[@]}" | sort | while read -r f; do install -D -m 644 "$f" "$out.partial/content/$f"; done)

"$host_build/tools/web/repack-pictures" --in "$out.partial/content"
command -v oggenc >/dev/null && command -v oggdec >/dev/null || fail "oggenc and oggdec are missing (Debian's vorbis-tools)"
for ogg in "$out.partial/content/sounds/"*.ogg; do
  oggdec --quiet --output "$ogg.wav" "$ogg" && oggenc --quiet --quality "$KH_WEB_OGG_QUALITY" --output "$ogg" "$ogg.wav" ||
    fail "$ogg: could not be encoded again"
  rm -f "$ogg.wav"
done
"$root/scripts/web/cut_font.sh" "$out.partial/fonts/NotoSansCJKjp-Regular.otf" "$host_build/tools/web/cut-font"
"$host_build/tools/web/pack-flags" --countries "$root/content/countries.json" --to "$out.partial/flags" --size "$KH_FLAG_SIZE"

{ echo "$out/content@/content"
  echo "$out/fonts@/usr/share/fonts/opentype/noto"
  echo "$out/flags@/usr/share/iso-flags-png-320x240"
} >"$out.partial/preload.txt"
echo "$KH_FLAG_SIZE $KH_WEB_OGG_QUALITY" >"$out.partial/flag_size.txt"

rm -rf "$out"
mv "$out.partial" "$out"
echo "bundle extras: $out"
