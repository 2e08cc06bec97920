#!/usr/bin/env bash
# What the page loads, file by file, as it is and gzipped (-9), and the whole: the browser build's
# download on a first visit. The service worker's cache holds the same files.
#
#   bench/web_bundle_size.sh [BUNDLE]     BUNDLE defaults to build-web/web/bundle
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bundle="${1:-$root/build-web/web/bundle}"
[ -f "$bundle/index.html" ] || { echo "error: $bundle: no bundle (cmake --build --preset web)" >&2; exit 1; }
cd "$bundle"
printf '%-30s %12s %12s\n' file bytes gzipped
total=0 total_gz=0
while IFS= read -r f; do
  bytes=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  total=$((total + bytes)) total_gz=$((total_gz + gz))
  printf '%-30s %12d %12d\n' "${f#./}" "$bytes" "$gz"
done < <(find . -type f | sort)
printf '%-30s %12d %12d  (%.1f MB gzipped)\n' total "$total" "$total_gz" "$(awk -v b="$total_gz" 'BEGIN { print b / 1e6 }')"
