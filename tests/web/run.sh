#!/usr/bin/env bash
# ./test web: the browser build from this tree, then the page in Debian's headless Chromium.
#   1. the libraries for WebAssembly and the page's small files (scripts/web/configure.sh; cached)
#   2. the bundle and the node build of the same entry; their tests (ctest --preset web)
#   3. the desktop binary, whose headless screenshots the touch test compares the page with
#   4. playwright-core from the lockfile (no browser of its own), then every tests/web/*.test.mjs
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
kh_install $(kh_web_test_packages)
jobs="$(nproc)"

scripts/web/configure.sh
. scripts/web/emscripten_env.sh
kh_web_env build-web
cmake --build --preset web -j "$jobs"
ctest --preset web

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target keyhole-hours

cd tests/web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
KH_CHROMIUM="${KH_CHROMIUM:-/usr/bin/chromium}" node --test --test-concurrency=1 .
