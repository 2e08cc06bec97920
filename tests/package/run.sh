#!/usr/bin/env bash
# ./test package: the game as a player on Debian gets it. From a copy of the tree's files (tracked
# and untracked, never the ignored build folders: in CI, what a fresh clone holds), builds the
# source package and the .deb (dpkg-buildpackage -us -uc -b, its Build-Depends installed with apt
# first), checks both with lintian, installs the .deb with apt, validates its menu entry and
# AppStream metadata, plays a replay from /usr/games/keyhole-hours headless to the ending, compares
# `dpkg -L` with tests/package/layout.txt, and purges it, leaving no file behind. Installing needs
# root or sudo. Everything it makes is under build-package/.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
. scripts/deps.sh
out=$root/build-package
src=$out/src
package=keyhole-hours
installed_flag=$out/installed
layout=$root/tests/package/layout.txt

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "error: installing and removing the package needs root or sudo: $*" >&2; return 1
  fi
}
# apt-get and dpkg say a lot: into build-package/apt.log, shown when they fail.
apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -qq --no-install-recommends "$@" >>"$out/apt.log" 2>&1 ||
    { tail -30 "$out/apt.log" >&2; return 1; }
}
is_installed() { [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == *"ok installed" ]]; }
version() { dpkg-parsechangelog -l "$root/debian/changelog" -S Version; }
deb() { echo "$out/${package}_$(version)_$(dpkg --print-architecture).deb"; }
dbgsym() { echo "$out/${package}-dbgsym_$(version)_$(dpkg --print-architecture).deb"; }
# The package names of one field of debian/control, without versions, one a line, sorted.
control_field() {
  awk -v field="$1:" '$1 == field {f = 1; sub(/^[^:]*:/, ""); print; next} f && /^[ \t]/ {print; next} {f = 0}' \
    "$root/debian/control" | tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/\$[{][^}]*[}]//g' | tr -d ' \t' | grep -v '^$' | sort -u
}

# What of the README's build and library packages (scripts/deps.sh) the package build does not
# depend on, and why.
declare -A not_build_depends=(
  [g++]="build-essential, which every Debian package build has"
  [make]="build-essential, which every Debian package build has"
  [fonts-noto-cjk]="run time: a Depends"
  [iso-flags-png-320x240]="run time: a Depends"
  [iso-codes]="only the tests check content/countries.json against it"
)

tools_and_build_depends() {
  kh_install $KH_PACKAGE_PACKAGES
  rm -rf "$out" && mkdir -p "$src"
  git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$src"
  if ! (cd "$src" && dpkg-checkbuilddeps 2>/dev/null); then
    echo "Installing the Build-Depends of debian/control"
    apt_get update
    apt_get build-dep "$src"
  fi
}

build_depends_are_the_readmes() {
  local expected=(debhelper-compat) p
  for p in $KH_BUILD_PACKAGES $KH_LIB_PACKAGES; do
    [ -n "${not_build_depends[$p]:-}" ] || expected+=("$p")
  done
  diff <(printf '%s\n' "${expected[@]}" | sort -u) <(control_field Build-Depends) ||
    { echo "debian/control's Build-Depends (>) are not the README's build and library packages (<)" >&2; return 1; }
  for p in "${!not_build_depends[@]}"; do
    case "${not_build_depends[$p]}" in
      "run time"*) control_field Depends | grep -qx "$p" || { echo "debian/control: $package does not depend on $p" >&2; return 1; } ;;
    esac
  done
}

build_the_packages() {
  (cd "$src" && dpkg-source -b . >"$out/source.log" 2>&1) || { tail -30 "$out/source.log"; return 1; }
  local start=$SECONDS
  (cd "$src" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" dpkg-buildpackage -us -uc -b) \
    >"$out/build.log" 2>&1 || { tail -50 "$out/build.log"; return 1; }
  echo "built $(basename "$(deb)") and $(basename "$(dbgsym)") in $((SECONDS - start)) s (log: build-package/build.log)"
  [ -s "$(deb)" ] && [ -s "$(dbgsym)" ]
}

lintian_passes() {
  lintian --fail-on error,warning --display-info "$out/${package}_$(version).dsc" \
    "$out/${package}_$(version)_$(dpkg --print-architecture).changes"
}

installed_with_apt() {
  if is_installed; then apt_get purge "$package"; fi
  touch "$installed_flag"
  apt_get install "$(deb)"
}

desktop_entry_and_metainfo_validate() {
  local metainfo=/usr/share/metainfo/org.example.keyhole_hours.metainfo.xml shot
  desktop-file-validate /usr/share/applications/$package.desktop
  appstreamcli validate --no-net "$metainfo"
  # The screenshots are pictures the contact sheet takes (tools/contact_sheet/*.txt).
  for shot in $(grep -o 'screenshots/[^<]*\.png' "$metainfo" | sed 's|.*/||'); do
    grep -Eq "^screenshot +$shot( |$)" "$root"/tools/contact_sheet/*.txt ||
      { echo "$metainfo: screenshot $shot is not a picture the contact sheet takes" >&2; return 1; }
  done
}

installed_game_plays_to_the_ending() {
  local home
  home=$(mktemp -d)
  (cd "$home" && env -u XDG_DATA_HOME HOME="$home" /usr/games/$package --headless --replay "$root/content/replays/room1_escape.txt")
  # A replay keeps its saved game in memory: the player's home is left as it was.
  [ -z "$(ls -A "$home")" ] || { echo "the replay left files in the home folder: $(ls -A "$home")" >&2; return 1; }
  rmdir "$home"
}

installed_files_are_the_layout() {
  local file pattern unmatched=0
  local patterns=()
  while read -r pattern; do patterns+=("$pattern"); done < <(grep -v -e '^#' -e '^$' "$layout")
  dpkg -L "$package" | sort >"$out/dpkg-L.txt"
  while read -r file; do [ -d "$file" ] || echo "$file"; done <"$out/dpkg-L.txt" >"$out/installed-files.txt"
  while read -r file; do
    local matched=0
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2053 # the layout's lines are patterns
      [[ $file == $pattern ]] && { matched=1; break; }
    done
    [ $matched = 1 ] || { echo "installed but not in $layout: $file" >&2; unmatched=1; }
  done <"$out/installed-files.txt"
  for pattern in "${patterns[@]}"; do
    local found=0
    while read -r file; do
      # shellcheck disable=SC2053
      [[ $file == $pattern ]] && { found=1; break; }
    done <"$out/installed-files.txt"
    [ $found = 1 ] || { echo "in $layout but not installed: $pattern" >&2; unmatched=1; }
  done
  # Stripped: the debugging information is in the -dbgsym package.
  local sections debug_files
  sections=$(readelf -S /usr/games/$package)
  debug_files=$(dpkg-deb -c "$(dbgsym)")
  ! grep -q '\.debug_info' <<<"$sections" || { echo "/usr/games/$package is not stripped" >&2; unmatched=1; }
  grep -q '/usr/lib/debug/.build-id/.*\.debug$' <<<"$debug_files" || { echo "$(dbgsym) holds no debugging information" >&2; unmatched=1; }
  [ $unmatched = 0 ]
}

purged_leaving_nothing() {
  apt_get purge "$package"
  rm -f "$installed_flag"
  ! is_installed || { echo "$package is still installed" >&2; return 1; }
  local path left=0
  while read -r path; do
    [ -e "$path" ] || continue
    # A folder stays while another package has files in it (/usr/share, the icon theme's folders).
    if [ -d "$path" ] && { dpkg -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ]; }; then continue; fi
    echo "left behind: $path" >&2
    left=1
  done <"$out/dpkg-L.txt"
  for path in /usr/share/games/$package /usr/share/doc/$package; do
    [ ! -e "$path" ] || { echo "left behind: $path" >&2; left=1; }
  done
  [ $left = 0 ]
}

passed=0
# Runs one step with `set -e`; the first that fails ends the run (after purging what it installed).
step() {
  local what=$1
  shift
  echo "== package: $what"
  (set -e; "$@")
  local code=$?
  if [ $code -ne 0 ]; then
    echo "FAILED: $what" >&2
    [ -e "$installed_flag" ] && { apt_get purge "$package" || true; rm -f "$installed_flag"; }
    echo "package: $passed passed, 1 failed"
    exit 1
  fi
  passed=$((passed + 1))
}

step "the packaging tools and the Build-Depends are installed" tools_and_build_depends
step "the Build-Depends are the README's build and library packages" build_depends_are_the_readmes
step "dpkg-source -b and dpkg-buildpackage -us -uc -b" build_the_packages
step "lintian finds no error or warning" lintian_passes
step "apt installs the .deb" installed_with_apt
step "desktop-file-validate and appstreamcli validate --no-net" desktop_entry_and_metainfo_validate
step "/usr/games/$package plays room1_escape.txt to the ending, headless" installed_game_plays_to_the_ending
step "dpkg -L is $(basename "$layout")'s layout, stripped, with a -dbgsym package" installed_files_are_the_layout
step "purged, nothing left behind" purged_leaving_nothing
echo "package: $passed passed, 0 failed"
