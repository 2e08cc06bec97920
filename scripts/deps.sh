# The Debian packages the game needs, shared by ./play and ./test. Sourced, not run.
# Each is listed with why in the README.
KH_BUILD_PACKAGES="g++ cmake make pkg-config"
KH_LIB_PACKAGES="libsqlite3-dev nlohmann-json3-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev zlib1g-dev fonts-noto-cjk iso-flags-png-320x240 iso-codes"
KH_TEST_PACKAGES="googletest libgtest-dev libbenchmark-dev xvfb xauth"
# bench/compare.sh needs the same display server as the windowed tests, and GNU time for peak memory.
KH_BENCH_PACKAGES="xvfb xauth time"
# Only for ./test asan: libFuzzer (clang and its runtime) for the fuzzed readers of scenes,
# replays and settings.
KH_FUZZ_PACKAGES="clang libclang-rt-14-dev"
# Only for ./test package: building the Debian package and checking it as Debian does. The package's
# own Build-Depends (debian/control) are installed from that file.
KH_PACKAGE_PACKAGES="dpkg-dev debhelper lintian appstream desktop-file-utils"
# Only for the browser build (scripts/web/): Debian's emscripten, and what builds the libraries from
# Debian's source packages (ninja for their CMake builds, tclsh for SQLite's one-file source,
# dpkg-source to unpack them), and what the bundle's host tools link (HarfBuzz's subsetter cuts the
# font, zlib packs the flags: tools/web; vorbis-tools encodes the music smaller for a phone).
KH_WEB_PACKAGES="emscripten cmake ninja-build make gcc tcl dpkg-dev xz-utils libharfbuzz-dev zlib1g-dev vorbis-tools"
# Only for ./test web: Debian's Chromium, driven headless by playwright-core (npm, from
# tests/web/package-lock.json), which node and npm run.
KH_WEB_TEST_PACKAGES="chromium nodejs npm"

# The web test packages a machine lacks: a node that came with its own npm (NodeSource's) stands
# in for Debian's nodejs and npm, which would conflict with it.
kh_web_test_packages() {
  local p out=()
  for p in $KH_WEB_TEST_PACKAGES; do
    case "$p" in nodejs|npm) command -v "${p%js}" >/dev/null 2>&1 && continue ;; esac
    out+=("$p")
  done
  echo "${out[*]}"
}

# Installs whatever of the given packages is missing, as root or through sudo.
kh_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run=(sudo)
    else
      echo "error: these packages are missing and this user can neither install them nor use sudo:" >&2
      echo "  ${missing[*]}" >&2
      echo "Ask an administrator to run: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
