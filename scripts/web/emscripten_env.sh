# Sets up Debian's emscripten for the browser build. Sourced, not run.
#
#   kh_web_env BUILD_DIR   exports EM_CONFIG and NODE_PATH for emcc, em++ and emcmake
#
# Debian's emscripten ships its system libraries prebuilt in a cache it marks frozen: emcc
# refuses to build a library variant that is not there, and as an ordinary user it cannot write
# under /usr at all. So each build folder gets its own emscripten config whose cache is a writable
# copy of Debian's, made once. The JavaScript tools emcc runs (acorn) are Debian's node packages,
# which node only finds through NODE_PATH.

KH_EMSCRIPTEN_ROOT=/usr/share/emscripten
KH_NODE_MODULES=/usr/share/nodejs

# Where kh_web_env keeps emscripten's config and cache for a build folder.
kh_web_emscripten_dir() { echo "$(realpath -m "$1")/deps/emscripten"; }

kh_web_env() {
  local dir
  dir="$(kh_web_emscripten_dir "$1")"
  if [ ! -f "$dir/config" ]; then
    if [ ! -f "$KH_EMSCRIPTEN_ROOT/.emscripten" ]; then
      echo "error: $KH_EMSCRIPTEN_ROOT/.emscripten: no emscripten config (is Debian's emscripten installed?)" >&2
      return 1
    fi
    mkdir -p "$dir"
    rm -rf "$dir/cache.partial"
    cp -a "$KH_EMSCRIPTEN_ROOT/cache" "$dir/cache.partial"
    mv "$dir/cache.partial" "$dir/cache"
    # Debian's own settings (where clang, binaryen and node are), then the cache made ours.
    { cat "$KH_EMSCRIPTEN_ROOT/.emscripten"
      echo
      echo "# This build folder's writable copy of the cache (scripts/web/emscripten_env.sh)."
      echo "CACHE = '$dir/cache'"
      echo "FROZEN_CACHE = False"
    } >"$dir/config.partial"
    mv "$dir/config.partial" "$dir/config"
  fi
  export EM_CONFIG="$dir/config"
  case ":${NODE_PATH:-}:" in
    *":$KH_NODE_MODULES:"*) ;;
    *) export NODE_PATH="$KH_NODE_MODULES${NODE_PATH:+:$NODE_PATH}" ;;
  esac
}
