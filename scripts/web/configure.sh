#!/usr/bin/env bash
# Readies build-web for the browser build (./play web and ./test web run it first): installs what
# the build needs, builds the libraries for WebAssembly (cached under build-web/deps), makes the
# small files the page packs instead of Debian's own (the font cut to what the game writes, the
# flags at the size they are drawn: scripts/web/bundle_extras.sh, cached), and configures the web
# preset to pack those.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
. scripts/deps.sh
# The bundle's host tools (tools/web) build in the default preset's folder, with its packages.
kh_install $KH_WEB_PACKAGES $KH_BUILD_PACKAGES $KH_LIB_PACKAGES $KH_TEST_PACKAGES
scripts/web/build_deps.sh build-web
scripts/web/bundle_extras.sh build-web
. scripts/web/emscripten_env.sh
kh_web_env build-web
# One compile on its own first: emscripten makes its system headers the first time a config is
# used, and many compiles at once would each start making them over the others.
echo 'int main() { return 0; }' | em++ -x c++ - -c -o /dev/null
extras="$root/build-web/bundle-extras"
cmake --preset web -DKH_WEB_FONT="$extras/fonts/NotoSansCJKjp-Regular.otf" -DKH_WEB_FLAGS_DIR="$extras/flags" \
  -DKH_WEB_CONTENT="$extras/content" >/dev/null
