#!/usr/bin/env bash
# kill -9 during saves: runs the game headless on a replay that saves over and over, kills it at a
# random moment, and checks the store it leaves (the game starts on saves_scene.json, beside this
# script: a screen with the flags and nothing to draw, since it is the store that is tested): `PRAGMA integrity_check` passes and the flags are
# one whole save (store_check). The next run opens that same store, so start-ups that find a save
# cut short are killed and checked too. A store the game ever moved aside as damaged is a failure.
#
#   kill_saves.sh BINARY CONTENT_DIR STORE_CHECK KILLS WORK_DIR [JOBS] [SEED]
#
# JOBS runs go at once (default 4), each in a data folder of its own. The seed is printed, and the
# command that repeats the run.
set -u
if [ $# -lt 5 ]; then
  echo "usage: $0 BINARY CONTENT_DIR STORE_CHECK KILLS WORK_DIR [JOBS] [SEED]" >&2
  exit 2
fi
bin=$1 content=$2 check=$3 kills=$4 work=$5 jobs=${6:-4} seed=${7:-$(( $$ ^ $(date +%s) ))}
seed=$(( seed % 32768 ))
rounds=40
echo "kill harness: seed $seed; to repeat: $0 $bin $content $check $kills $work $jobs $seed"

rm -rf "$work" && mkdir -p "$work/content/scenes" || exit 2
# The shipped content (its settings, countries, ...), with the saves screen for its only scene.
for f in "$content"/*; do [ "$(basename "$f")" = scenes ] || ln -s "$(realpath "$f")" "$work/content/" || exit 2; done
ln -s "$(realpath "$(dirname "$0")/saves_scene.json")" "$work/content/scenes/saves.json" || exit 2
replay="$work/saves.txt"
# Round k sets flag i to 1 where i % 3 == k % 3, else to 0, and saves: two rounds in a row disagree
# on two flags in three, so any mix of saves shows.
awk -v rounds=$rounds 'BEGIN {
  for (k = 0; k < rounds; k++) {
    for (i = 0; i < 256; i++) printf "set flag %d %d\n", i, (i % 3 == k % 3) ? 1 : 0
    print "call Moves.Save"
  }
}' >"$replay"

# The game, in place of the (sub)shell that calls this, so that a kill of the job reaches the game.
run() { exec "$bin" --headless --data-dir "$1" --content "$work/content" --scene saves --replay "$replay"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One run to its end: it must pass and leave the last round's save. Its length is the span that
# the kills are spread over.
t0=$(now_ms)
if ! (run "$work/whole" 2>"$work/whole.err" >/dev/null); then
  echo "the replay does not run to its end:" && cat "$work/whole.err"
  exit 1
fi
span=$(( $(now_ms) - t0 ))
last=$(( (rounds - 1) % 3 ))
if ! "$check" "$work/whole/prefs.sqlite3" | grep -q "of rounds $last,"; then
  echo "a run to the end does not leave the last save: $("$check" "$work/whole/prefs.sqlite3")"
  exit 1
fi

worker() {
  local id=$1 n=$2 dir="$work/run$1" killed=0 finished=0 midsave=0 bad=0 i delay pid status out
  RANDOM=$(( seed * 31 + id ))
  mkdir -p "$dir"
  for (( i = 0; i < n; i++ )); do
    delay=$(( RANDOM * span / 32768 ))
    run "$dir" 2>>"$dir/stderr" >/dev/null &
    pid=$!
    sleep "$(printf '%d.%03d' $(( delay / 1000 )) $(( delay % 1000 )))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    if [ "$status" -eq 137 ]; then killed=$(( killed + 1 )); else finished=$(( finished + 1 )); fi
    if [ -e "$dir/prefs.sqlite3-journal" ]; then midsave=$(( midsave + 1 )); fi  # a save was under way
    if ! out=$("$check" "$dir/prefs.sqlite3"); then
      bad=$(( bad + 1 ))
      echo "run $id, kill $i after $delay ms: $out"
      cp -r "$dir" "$work/bad-$id-$i" 2>/dev/null
    fi
  done
  if grep -q "damaged" "$dir/stderr" 2>/dev/null || compgen -G "$dir/*.damaged-*" >/dev/null; then
    bad=$(( bad + 1 ))
    echo "run $id: the game moved its store aside as damaged: $(grep -m1 damaged "$dir/stderr")"
  fi
  echo "$killed $finished $midsave $bad" >"$dir/tally"
}

per=$(( (kills + jobs - 1) / jobs ))
for (( j = 0; j < jobs; j++ )); do worker "$j" "$per" & done
wait

killed=0 finished=0 midsave=0 bad=0
for (( j = 0; j < jobs; j++ )); do
  read -r k f m b <"$work/run$j/tally"
  killed=$(( killed + k )) finished=$(( finished + f )) midsave=$(( midsave + m )) bad=$(( bad + b ))
done
echo "kill harness: $killed runs killed at random in $span ms of start-up and saves, $midsave of them in the middle of a save" \
     "($finished finished first); $bad bad"
if [ "$bad" -gt 0 ]; then exit 1; fi
if [ $(( killed * 2 )) -lt $(( per * jobs )) ]; then
  echo "too few runs were killed before they finished"
  exit 1
fi
exit 0
