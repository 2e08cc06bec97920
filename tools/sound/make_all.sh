#!/usr/bin/env bash
# Makes every sound of the game again, and the loudness report beside this script:
#
#   tools/sound/make_all.sh [BUILD_DIR]      (default: build; a configured build of this tree)
#
#   content/sounds/se00.wav ... se15.wav     the effects, synthesised by make_sounds
#   content/sounds/water.ogg                 the rain and the waterfall, synthesised by make_sounds
#   content/sounds/music_*.ogg               the three loops, composed by compose_music as MIDI,
#                                            played by FluidSynth with the FluidR3 General MIDI
#                                            soundfont, folded into seamless loops by finish_loop
#   tools/sound/LOUDNESS.md                  measure_sounds' figures for all of them, as decoded
#
# Only making the sounds needs FluidSynth, the soundfont and the Vorbis tools (Debian:
# fluidsynth fluid-soundfont-gm vorbis-tools); building and testing the game never does.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${1:-build}"
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
music_lufs=-21        # integrated loudness of each music loop
ogg_quality=4         # oggenc -q: about 110 kbit/s for stereo at 44.1 kHz
render_gain=0.6       # FluidSynth's master gain: loud enough, far from clipping before levelling

for tool in fluidsynth oggenc oggdec; do
  command -v "$tool" >/dev/null || { echo "make_all.sh: $tool is missing (apt-get install fluidsynth fluid-soundfont-gm vorbis-tools)" >&2; exit 1; }
done
[ -f "$soundfont" ] || { echo "make_all.sh: $soundfont is missing (apt-get install fluid-soundfont-gm)" >&2; exit 1; }

cmake --build "$build" --target make_sounds compose_music finish_loop measure_sounds >/dev/null
bin="$build/tools/sound"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$bin/make_sounds" content/sounds "$work/water.wav"
"$bin/compose_music" "$work"
while read -r name seconds; do
  fluidsynth -n -i -q -g "$render_gain" -r 44100 -O float -T wav \
    -o synth.reverb.room-size=0.7 -o synth.reverb.level=0.8 \
    -F "$work/$name.render.wav" "$soundfont" "$work/$name.mid"
  "$bin/finish_loop" "$work/$name.render.wav" "$seconds" "$music_lufs" "$work/$name.wav"
done < "$work/loops.txt"

for name in music_title music_room music_ending water; do
  oggenc -Q -q "$ogg_quality" -o "content/sounds/$name.ogg" "$work/$name.wav"
  oggdec -Q -o "$work/$name.decoded.wav" "content/sounds/$name.ogg"
done
"$bin/measure_sounds" --report tools/sound/LOUDNESS.md \
  --effects content/sounds/se*.wav \
  --music music_title.ogg="$work/music_title.decoded.wav" music_room.ogg="$work/music_room.decoded.wav" \
          music_ending.ogg="$work/music_ending.decoded.wav" \
  --ambience water.ogg="$work/water.decoded.wav"
