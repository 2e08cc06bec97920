#!/usr/bin/env bash
# Runs the fuzz targets for as long as asked, side by side, and says what each did.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]      (default: 3600 s each; scene replay settings asset line_breaks)
# Builds the fuzz preset first (build-fuzz/). The corpus each run grows is kept in
# build-fuzz/tests/fuzz/work/TARGET and used again next time; whatever crashes, leaks or hangs is
# saved in build-fuzz/tests/fuzz/findings/TARGET/ (copy it into tests/fuzz/corpus/TARGET/ with
# its fix, so every later run tries it first).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-3600}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene replay settings asset line_breaks)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
out=build-fuzz/tests/fuzz
for t in "${targets[@]}"; do
  mkdir -p "$out/work/$t" "$out/findings/$t"
  seeds=(tests/fuzz/corpus/"$t")
  case "$t" in
    scene) seeds+=(content/scenes) ;;
    replay) seeds+=(content/replays) ;;
    settings) seeds+=("$out/seeds/settings") ;;
    asset) seeds+=(tests/replays/content/pictures tests/replays/content/sounds) ;;
  esac
  # -fork keeps going past a finding: each is saved and the run goes on.
  "$out/${t}_fuzzer" "$out/work/$t" "${seeds[@]}" $( [ -f "tests/fuzz/$t.dict" ] && echo "-dict=tests/fuzz/$t.dict" ) -max_total_time="$seconds" -fork=1 \
    -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$t/" >"$out/$t.log" 2>&1 &
done
wait
for t in "${targets[@]}"; do
  rate=$(grep -Eo 'exec/s:? [0-9]+' "$out/$t.log" | tail -1 | grep -Eo '[0-9]+$' || true)
  runs=$(grep -Eo '^#[0-9]+' "$out/$t.log" | tail -1 | tr -d '#' || true)
  found=$(find "$out/findings/$t" -type f | wc -l)
  echo "$t: ${runs:-0} executions (${rate:-?} a second at the end), $found files in $out/findings/$t (log: $out/$t.log)"
done
