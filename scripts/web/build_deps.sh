#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, into BUILD_DIR/deps/prefix:
# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, SQLite and nlohmann/json, each from the Debian
# release's own source package (apt-get source), with Debian's emscripten. Nothing is downloaded
# from anywhere but Debian's archive.
#
#   scripts/web/build_deps.sh [BUILD_DIR]      BUILD_DIR defaults to build-web
#
# Cached: a library is built again only when its recipe below (or one built before it) changes;
# a run with nothing to do changes nothing and asks no one for anything. The versions built are
# written to BUILD_DIR/deps/versions.txt, each library's build output to BUILD_DIR/deps/logs/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/deps.sh"
. "$root/scripts/web/emscripten_env.sh"

build_dir="$(realpath -m "${1:-$root/build-web}")"
deps="$build_dir/deps"
prefix="$deps/prefix" sources="$deps/src" objects="$deps/obj" stamps="$deps/stamps" logs="$deps/logs"
jobs="$(nproc)"

# The Debian release whose source packages are built, at the versions of its latest point release
# (the security archive's sources are not asked for: they may be missing).
KH_WEB_RELEASE=bookworm
KH_WEB_RELEASE_KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
# The line added for apt-get source, and taken out again when this script ends.
KH_WEB_SOURCE_LIST=/etc/apt/sources.list.d/keyhole-hours-web-sources.sources

# The libraries are built as the game is, optimised, without debug info.
KH_WEB_DEPS_CFLAGS="-O2"

# In build order, a library after those it needs: the Debian source package and its recipe.
KH_WEB_LIBS=(
  "sqlite3        build_sqlite"
  "nlohmann-json3 build_json"
  "libsdl2        build_sdl2"
  "freetype       build_freetype"
  "libsdl2-image  build_sdl2_image"
  "libsdl2-ttf    build_sdl2_ttf"
  "libsdl2-mixer  build_sdl2_mixer"
)

say() { echo "web deps: $*"; }
fail() { echo "error: web deps: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else fail "needs root or sudo to run: $*"
  fi
}

# --- the recipes ------------------------------------------------------------------------------
# Each runs in the library's unpacked Debian source and installs into $prefix.

# A CMake project, configured by emcmake for WebAssembly, static, found and installed in $prefix.
cmake_library() {
  local name="$1"; shift
  rm -rf "$objects/$name"
  emcmake cmake -S . -B "$objects/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$KH_WEB_DEPS_CFLAGS -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$objects/$name" -j "$jobs"
  cmake --install "$objects/$name"
}

# Debian's SQLite source is the full tree, not the one-file amalgamation: the host's compiler and
# tclsh make sqlite3.c from it, then emcc compiles that one file. Debian's compile-time options
# that change what the game sees are kept; the browser has one thread and loads no extensions.
build_sqlite() {
  local s="$PWD" b="$objects/sqlite3"
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$s/configure" --disable-tcl --disable-readline && make sqlite3.c)
  emcc $KH_WEB_DEPS_CFLAGS -DNDEBUG -fno-strict-aliasing \
    -DSQLITE_SECURE_DELETE -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ALLOW_ROWID_IN_VIEW \
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25 \
    -DSQLITE_MAX_VARIABLE_NUMBER=250000 \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$b/libsqlite3.a" "$b/sqlite3.o"
  install -D -m 644 "$b/libsqlite3.a" "$prefix/lib/libsqlite3.a"
  install -D -m 644 -t "$prefix/include" "$b/sqlite3.h" sqlite3ext.h
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine (WebAssembly, from Debian's source)
Version: $(cat VERSION)
Libs: \${libdir}/libsqlite3.a
Cflags: -I\${includedir}
EOF
}

# Headers only; installed for its CMake package, so find_package finds it in the prefix.
build_json() {
  cmake_library json -DJSON_BuildTests=OFF -DJSON_Install=ON -DJSON_MultipleHeaders=ON
}

# No threads: the browser build runs on one thread, as emscripten's own SDL2 does without pthreads.
build_sdl2() {
  cmake_library sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON
}

# The compressed-font and colour-glyph helpers are not needed by the game's font.
build_freetype() {
  cmake_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# PNG through the bundled stb_image (and saved through the bundled miniz), SVG through the
# bundled nanosvg: no libpng or zlib. Every other format is off.
build_sdl2_image() {
  local off=() f
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_library sdl2_image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON "${off[@]}"
  # Its CMake package asks for libpng whenever PNG is on, even when stb_image reads PNG and
  # libpng was never linked: that one request is made to follow the backend.
  local config="$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' "$config"
  grep -q 'SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB' "$config" || { echo "$config: the libpng request was not found" >&2; return 1; }
}

build_sdl2_ttf() {
  cmake_library sdl2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# WAV effects and Ogg Vorbis music through the bundled stb_vorbis: no libogg or libvorbis.
build_sdl2_mixer() {
  cmake_library sdl2_mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# --- what is to be done -----------------------------------------------------------------------

# A library's recipe key: its recipe, the shared flags, the compiler, and the keys of the
# libraries before it (a library is rebuilt when one it was built against is).
recipe_key() {
  local recipe="$1" before="$2"
  { echo "$before"; declare -f cmake_library "$recipe"; echo "$KH_WEB_DEPS_CFLAGS $KH_WEB_RELEASE"
    cat "$KH_EMSCRIPTEN_ROOT/emscripten-version.txt"; } | sha256sum | cut -d' ' -f1
}

# The unpacked source of a package fetched before, if there is one.
unpacked_source() {
  local dsc
  dsc="$(ls "$sources/$1"/*.dsc 2>/dev/null | head -n 1)" || true
  [ -n "$dsc" ] || return 1
  ls -d "$sources/$1"/*/ 2>/dev/null | head -n 1
}

# The Debian version of a fetched package, from its .dsc's name.
fetched_version() {
  local dsc
  dsc="$(basename "$(ls "$sources/$1"/*.dsc | head -n 1)" .dsc)"
  echo "${dsc#*_}"
}

# Where this machine gets Debian's packages from (its own mirror, if it names one).
debian_mirror() {
  local uri
  uri="$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | grep -v security | head -n 1 | awk '{print $2}')" || true
  [ -n "$uri" ] || uri="$(grep -hsE '^deb[[:space:]]' /etc/apt/sources.list | grep -v security | sed -E 's/\[[^]]*\]//' |
                          head -n 1 | awk '{print $2}')" || true
  echo "${uri:-http://deb.debian.org/debian}"
}

remove_source_list() {
  [ -f "$KH_WEB_SOURCE_LIST" ] || return 0
  as_root rm -f "$KH_WEB_SOURCE_LIST"
  # Drops the source indexes the line brought in; apt is left as it was found.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null 2>&1 || true
}

# Fetches and unpacks (with Debian's patches applied) the release's source of each package named.
fetch_sources() {
  [ $# -gt 0 ] || return 0
  say "fetching Debian's $KH_WEB_RELEASE source packages: $*"
  trap remove_source_list EXIT
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$(debian_mirror)" "$KH_WEB_RELEASE" "$KH_WEB_RELEASE_KEYRING" | as_root tee "$KH_WEB_SOURCE_LIST" >/dev/null
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null ||
    fail "apt-get update failed with the source line $KH_WEB_SOURCE_LIST"
  local p
  for p in "$@"; do
    rm -rf "$sources/$p" && mkdir -p "$sources/$p"
    (cd "$sources/$p" && apt-get source -q "$p/$KH_WEB_RELEASE" >"$logs/$p.fetch.log" 2>&1) ||
      fail "apt-get source $p/$KH_WEB_RELEASE failed (see $logs/$p.fetch.log)"
  done
  remove_source_list
  trap - EXIT
}

# --- the run ----------------------------------------------------------------------------------

mkdir -p "$stamps" "$logs" "$sources" "$objects"
todo=() keys=() before=""
for row in "${KH_WEB_LIBS[@]}"; do
  read -r package recipe <<<"$row"
  key="$(recipe_key "$recipe" "$before")"
  before="$key"
  [ "$(cat "$stamps/$package" 2>/dev/null)" = "$key" ] || { todo+=("$row"); keys+=("$key"); }
done
if [ ${#todo[@]} -eq 0 ]; then
  say "up to date in $prefix"
  exit 0
fi

# The tools: Debian's emscripten, ninja for the CMake builds, tclsh to make SQLite's one file,
# and dpkg-source to unpack the source packages.
kh_install $KH_WEB_PACKAGES
kh_web_env "$build_dir"

missing=()
for row in "${todo[@]}"; do
  read -r package _ <<<"$row"
  unpacked_source "$package" >/dev/null || missing+=("$package")
done
fetch_sources "${missing[@]}"

start=$SECONDS
for i in "${!todo[@]}"; do
  read -r package recipe <<<"${todo[$i]}"
  rm -f "$stamps/$package"
  src="$(unpacked_source "$package")" || fail "$package: no unpacked source in $sources/$package"
  say "building $package $(fetched_version "$package") ($logs/$package.log)"
  if ! (cd "$src" && "$recipe") >"$logs/$package.log" 2>&1; then
    tail -n 20 "$logs/$package.log" >&2
    fail "$package did not build (the whole output is in $logs/$package.log)"
  fi
  echo "${keys[$i]}" >"$stamps/$package"
done

{ echo "emscripten $(cat "$KH_EMSCRIPTEN_ROOT/emscripten-version.txt" | tr -d '"') (Debian $(dpkg-query -W -f='${Version}' emscripten))"
  for row in "${KH_WEB_LIBS[@]}"; do
    read -r package _ <<<"$row"
    echo "$package $(fetched_version "$package")"
  done
} >"$deps/versions.txt"
say "built in $((SECONDS - start)) s into $prefix"
sed 's/^/  /' "$deps/versions.txt"
