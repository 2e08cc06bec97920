#!/usr/bin/env bash
# The contact sheet: every screen, every view and every close-up of the game, played headless and
# saved as screenshots, then tiled with their names into sheets of twelve.
#
#   tools/contact_sheet/run.sh OUTDIR [--lang en|ja|ko] [--build DIR] [--content DIR] [--pairs]
#
# Writes OUTDIR/screens_NN.png (the boot, consent, title, prologue and ending screens, the game
# screen's windows and dialogs), OUTDIR/views_NN.png and OUTDIR/closeups_NN.png (each view and
# close-up of room1 brought to the front by its strip's operation, as a new game shows it), and
# keeps the screenshots under OUTDIR/shots/. The views and close-ups are read from room1's scene
# file, so what a new version of the room holds is what the sheets show.
#
# --pairs lays out, instead, each tap of the table "What each tap brings up" in content/ART.md: the
# source view with the row's flags beside the view or close-up the tap brought up, in
# OUTDIR/pairs_NN.png (tap_pairs.awk writes the replay). A row whose tap brings up anything else
# stops the sheet with that replay line, and the run exits 1.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
usage() { echo "usage: $0 OUTDIR [--lang en|ja|ko] [--build DIR] [--content DIR] [--pairs]" >&2; exit 2; }
[ $# -ge 1 ] || usage
out=$1; shift
lang=en build="$root/build" content="$root/content" pairs=0
while [ $# -gt 0 ]; do
  case "$1" in
    --lang) lang=${2:?--lang needs a value}; shift 2 ;;
    --build) build=${2:?--build needs a value}; shift 2 ;;
    --content) content=${2:?--content needs a value}; shift 2 ;;
    --pairs) pairs=1; shift ;;
    *) usage ;;
  esac
done
build=$(cd "$build" 2>/dev/null && pwd) || { echo "contact sheet: no build folder there" >&2; exit 2; }
content=$(cd "$content" 2>/dev/null && pwd) || { echo "contact sheet: no content folder there" >&2; exit 2; }
case "$lang" in en|ja|ko) ;; *) echo "contact sheet: --lang must be en, ja or ko, not '$lang'" >&2; exit 2 ;; esac
game="$build/app/keyhole-hours" walker="$build/tools/contact_sheet/room-walk" tiler="$build/tools/contact_sheet/contact-sheet"
for tool in "$game" "$walker" "$tiler"; do
  [ -x "$tool" ] || { echo "contact sheet: $tool: not built (cmake --build $build)" >&2; exit 2; }
done
mkdir -p "$out" || exit 2
out=$(cd "$out" && pwd)
shots="$out/shots"

# The pairs mode: the taps of the art guide's table, each source beside its destination.
if [ "$pairs" = 1 ]; then
  rm -rf "$shots/pairs" && mkdir -p "$shots/pairs" || exit 2
  rm -f "$out"/pairs_*.png
  awk -v shots=. -v list="$out/pairs.list.relative" -f "$here/tap_pairs.awk" "$content/ART.md" > "$out/tap_pairs.txt" || exit 2
  sed "s|^\./|$shots/pairs/|" "$out/pairs.list.relative" > "$out/pairs.list" && rm -f "$out/pairs.list.relative"
  (cd "$shots/pairs" && "$game" --headless --lang "$lang" --content "$content" --replay "$out/tap_pairs.txt") ||
    { echo "contact sheet: a tap of the table in $content/ART.md did not bring up its view (above)" >&2; exit 1; }
  exec "$tiler" --list "$out/pairs.list" --out "$out/pairs" --title "Keyhole Hours: what each tap brings up ($lang)"
fi
rm -rf "$shots" && mkdir -p "$shots/screens" "$shots/room" || exit 2
rm -f "$out"/screens_*.png "$out"/views_*.png "$out"/closeups_*.png

# One replay through the game binary in the folder its screenshots go to; a failed line stops the sheet.
play() {
  local folder=$1 replay=$2; shift 2
  (cd "$folder" && "$game" --headless --lang "$lang" --content "$content" --replay "$replay" "$@") ||
    { echo "contact sheet: $replay did not play through (above)" >&2; exit 1; }
}
play "$shots/screens" "$here/screens.txt" --android
play "$shots/screens" "$here/ending.txt" --android
"$walker" --content "$content" --shots . --out "$out/room_walk.txt" || exit 2
play "$shots/room" "$out/room_walk.txt"

# A list of NAME.png with NAME as its label, in the order the replay took them.
list() { local folder=$1 pattern=$2; ls "$folder" | grep -E "$pattern" | sort -V | while read -r f; do printf '%s\t%s\n' "$folder/$f" "${f%.png}"; done; }
list "$shots/screens" '\.png$' > "$out/screens.list"
list "$shots/room" '^View.*\.png$' > "$out/views.list"
list "$shots/room" '^CloseUp.*\.png$' > "$out/closeups.list"
status=0
for sheet in screens views closeups; do
  [ -s "$out/$sheet.list" ] || continue
  "$tiler" --list "$out/$sheet.list" --out "$out/$sheet" --title "Keyhole Hours: $sheet ($lang)" || status=1
done
exit $status
