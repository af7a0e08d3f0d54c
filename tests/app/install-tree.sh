#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a player and a packager would:
# both programs say their version; the installed tree is then moved elsewhere and the game
# plays a level from a folder of its own with nothing else copied, reading the assets it finds
# from the program (a damaged copy there must be the file it names, so the source tree's
# assets are out of the picture), and opens its menu in a window where xvfb-run is there; the
# launcher entry, the software centre's metadata, the icons and the manual pages pass their
# checkers.
#
# desktop-file-validate (desktop-file-utils), appstreamcli (appstream) and xvfb-run (xvfb)
# come with scripts/install-deps.sh. Where one is missing the rest is still checked and the
# test is skipped (exit code 77), unless CI is set: there a missing checker fails the test.
#   install-tree.sh BUILD_DIR VERSION WINDOW TOOLS     (WINDOW, TOOLS: ON or OFF)
set -euo pipefail
build=$1
version=$2
window=$3
tools=$4
case $window in ON | on | 1 | TRUE | true) window=1 ;; *) window=0 ;; esac
case $tools in ON | on | 1 | TRUE | true) tools=1 ;; *) tools=0 ;; esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset RAILSLIDE_ASSETS
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
mkdir -p "$work/elsewhere" "$HOME"

fail() {
  echo "install-tree: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/first" >"$work/install.txt" || {
  cat "$work/install.txt"
  fail "cmake --install failed"
}
# A package is unpacked where the packager says, not where the build was configured for.
mv "$work/first" "$work/prefix"
prefix=$work/prefix
share=$prefix/share
cd "$work/elsewhere"

expect_file() {
  [ -f "$1" ] || fail "not installed: ${1#"$prefix"/}"
}

# The versions.
out=$("$prefix/bin/railslide" --version)
[ "$out" = "railslide $version" ] || fail "railslide --version printed '$out', not 'railslide $version'"
if [ "$tools" = 1 ]; then
  out=$("$prefix/bin/railslide-levels" --version)
  [ "$out" = "railslide-levels $version" ] || fail "railslide-levels --version printed '$out'"
  "$prefix/bin/railslide-levels" solve "$share/railslide/levels/level_001.json" >/dev/null ||
    fail "the installed railslide-levels cannot solve the installed level 1"
fi

# A level played from the moved tree.
cat >"$work/play.txt" <<'EOF'
wait-until playButton
tap playButton
wait-until level 1
tap level 1
wait-until menuPanel
tap menuPanel
state
EOF
"$prefix/bin/railslide" --headless --script "$work/play.txt" >"$work/state.txt" 2>"$work/log.txt" || {
  cat "$work/log.txt"
  fail "the installed game did not play level 1"
}
grep -q '"scene":"Game","screen":\[[0-9]*,[0-9]*\],"level":1,' "$work/state.txt" ||
  fail "the installed game is not on level 1: $(cat "$work/state.txt")"
[ -f "$XDG_DATA_HOME/railslide/prefs.json" ] || fail "the installed game kept no progress in XDG_DATA_HOME"

database=$share/railslide/levels/database.json
cp "$database" "$work/database.json"
echo '{' >"$database"
if "$prefix/bin/railslide" --headless --script "$work/play.txt" >/dev/null 2>"$work/log.txt"; then
  fail "the installed game played on a damaged levels database: it reads its assets from elsewhere"
fi
grep -qF "$database" "$work/log.txt" || fail "the refusal does not name $database: $(cat "$work/log.txt")"
cp "$work/database.json" "$database"

# The window reads the interface font from the moved tree too (headless draws no text).
missing=()
if [ "$window" = 1 ] && ! command -v xvfb-run >/dev/null 2>&1; then
  missing+=(xvfb-run)
elif [ "$window" = 1 ]; then
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  printf 'wait-until playButton\nstate\n' >"$work/menu.txt"
  xvfb-run -a -s "-screen 0 540x960x24" "$prefix/bin/railslide" --script "$work/menu.txt" \
    >"$work/window.txt" 2>"$work/log.txt" || {
    cat "$work/log.txt"
    fail "the installed game did not open its menu in a window"
  }
  grep -q '"scene":"Menu"' "$work/window.txt" || fail "the installed window is not on the menu"
  atlas=$share/railslide/fonts/DejaVuSans-Bold.atlas
  cp "$atlas" "$work/atlas"
  echo "not a font" >"$atlas"
  if xvfb-run -a -s "-screen 0 540x960x24" "$prefix/bin/railslide" --script "$work/menu.txt" \
    >/dev/null 2>"$work/log.txt"; then
    fail "the installed window started on a damaged font: it reads its font from elsewhere"
  fi
  grep -qF "$atlas" "$work/log.txt" || fail "the window's refusal does not name $atlas: $(cat "$work/log.txt")"
  cp "$work/atlas" "$atlas"
fi

# The files a distribution ships beside the program, and none the build only reads.
docdir=$(sed -n 's/^CMAKE_INSTALL_DOCDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
case $docdir in "" | share/doc/Railslide) docdir=share/doc/railslide ;; esac
expect_file "$prefix/$docdir/LICENSE"
expect_file "$prefix/$docdir/LICENSE-DejaVu.txt"
for input in levels/handmade levels/pack.txt; do
  [ ! -e "$share/railslide/$input" ] || fail "a build input is installed: share/railslide/$input"
done
manuals=("$share/man/man6/railslide.6")
[ "$tools" = 1 ] && manuals+=("$share/man/man6/railslide-levels.6")
for page in "${manuals[@]}"; do
  expect_file "$page"
  grep -q "^\.TH .* \"railslide $version\"" "$page" || fail "${page##*/} does not carry the version $version"
  if command -v groff >/dev/null 2>&1; then
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about ${page##*/}: $warnings"
  fi
done

if [ "$window" = 1 ]; then
  desktop=$share/applications/com.railslide.game.desktop
  metainfo=$share/metainfo/com.railslide.game.metainfo.xml
  expect_file "$desktop"
  expect_file "$metainfo"
  homepage=$(sed -n 's/^RAILSLIDE_HOMEPAGE:[A-Z]*=//p' "$build/CMakeCache.txt")
  grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
    fail "the metadata's homepage is not the configured $homepage"
  grep -qx 'MimeType=x-scheme-handler/railslide;' "$desktop" || fail "the launcher entry does not open railslide: links"
  for size in 64 128 256 512; do
    icon=$share/icons/hicolor/${size}x${size}/apps/com.railslide.game.png
    expect_file "$icon"
    # The PNG header's width and height, big-endian at bytes 16 to 23.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
      awk '{print ($1*16777216+$2*65536+$3*256+$4), ($5*16777216+$6*65536+$7*256+$8)}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
  done
  grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "the metadata has no release $version"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses ${desktop##*/}"
    echo "desktop-file-validate: ${desktop##*/} passes"
  else
    missing+=(desktop-file-validate)
  fi
  if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses ${metainfo##*/}"
    # The tree as a whole: the metadata's launcher entry is there, and its icon.
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refuses the installed tree"
  else
    missing+=(appstreamcli)
  fi
fi

if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "${CI:-}" ]; then
    fail "missing checkers: ${missing[*]} (scripts/install-deps.sh installs them)"
  fi
  echo "the rest passes; not checked without ${missing[*]} (scripts/install-deps.sh installs them)"
  exit 77
fi
echo "the installed tree plays from $prefix and its files pass their checkers"
