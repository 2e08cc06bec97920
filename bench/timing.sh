# The bench scripts' timing helpers (sourced by bench/compare.sh and bench/startup/run.sh).

# Milliseconds of wall time of one run of the command, its output left out; a failed run fails the
# script.
ms() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "error: '$*' failed" >&2; exit 1; }
  t1=$(date +%s%N)
  awk -v d=$((t1 - t0)) 'BEGIN { printf "%.3f", d / 1e6 }'
}

# The median of the figures on standard input, one a line (of an even count, the lower middle
# one), with DECIMALS decimals (default 3).
median() { sort -n | awk -v format="%.${1:-3}f" '{ a[NR] = $1 } END { printf format, a[int((NR + 1) / 2)] }'; }

# GAME / BARE, to two decimals.
ratio() { awk -v g="$1" -v b="$2" 'BEGIN { printf "%.2f", g / b }'; }
