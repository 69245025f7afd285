#!/usr/bin/env bash
# Builds the Debian package from a copy of the tree (scripts/package.sh, which fails on
# any lintian error or warning), unpacks it into a private folder without installing it,
# checks that every file is in its place and valid, and starts the unpacked game under a
# private Xvfb, and the unpacked dadex-term in a private tmux, far enough to read the unstarted
# board back.
#   package_test.sh <source dir> <output dir> <version> <read_board>
set -euo pipefail
source_dir=$1 out=$2 version=$3 read_board=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"

fail() { echo "package test: $*" >&2; exit 1; }

"$source_dir/scripts/package.sh" "$out/package" || fail "scripts/package.sh failed"
deb="$out/package/dadex_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"
# The game's package alone beside the folder of the rest, so that installing
# out/package/*.deb installs no debug symbols.
others=$(find "$out/package" -mindepth 1 -maxdepth 1 ! -path "$deb" ! -path "$out/package/build")
[ -z "$others" ] || fail "beside the game's package lie: $others"
grep -q "DADEX_INSTALL_BINDIR=games.*DADEX_TESTS=OFF.*DADEX_BENCH=OFF" "$out/package/build/build.log" ||
    fail "the package build did not put the game in games/ with tests and benchmarks off"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in Section games"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

root="$out/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"

program="$root/usr/games/dadex"
entry="$root/usr/share/applications/dadex.desktop"
metainfo="$root/usr/share/metainfo/org.dadex.dadex.metainfo.xml"
page="$root/usr/share/man/man6/dadex.6.gz"
term="$root/usr/games/dadex-term"
term_page="$root/usr/share/man/man6/dadex-term.6.gz"
for file in "$program" "$term" "$entry" "$metainfo" "$page" "$term_page" \
    "$root/usr/share/doc/dadex/copyright"; do
    [ -f "$file" ] || fail "the package holds no ${file#"$root"}"
done
[ -x "$program" ] || fail "/usr/games/dadex is not executable"
[ -x "$term" ] || fail "/usr/games/dadex-term is not executable"
for size in 16 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/dadex.png"
    [ -f "$icon" ] || fail "the package holds no ${icon#"$root"}"
done
"$here/icon_test.py" "$root/usr/share/icons/hicolor/{size}x{size}/apps/dadex.png" || fail "the packaged icons do not show the die"
! find "$root" -path '*/bin/*' -o -name '*_tests' -o -name '*_bench' | grep -q . ||
    fail "the package holds tests, benchmarks or a bin folder: $(find "$root" -path '*/bin/*')"

desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
appstreamcli validate --no-net --pedantic "$metainfo" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli rejects the metainfo: $(cat "$out/appstream.log")"
for manual in "$page" "$term_page"; do
    warnings=$(man --warnings -l "$manual" 2>&1 >/dev/null) || fail "man cannot read $manual"
    [ -z "$warnings" ] || fail "man warns about ${manual#"$root"}: $warnings"
done

[ "$(env -u DISPLAY "$program" --version)" = "dadex $version" ] ||
    fail "the packaged dadex does not answer --version with dadex $version"
[ "$(env -u DISPLAY "$term" --version </dev/null)" = "dadex-term $version" ] ||
    fail "the packaged dadex-term does not answer --version with dadex-term $version"
python3 "$here/unpacked_terminal_game.py" "$term" "$read_board" "$out" ||
    fail "the packaged dadex-term did not play in a terminal"

# shellcheck source=../support/xvfb.sh
source "$here/../support/xvfb.sh"
xvfb_start || fail "no Xvfb"
trap xvfb_stop EXIT
trap 'exit 1' INT TERM HUP
python3 "$here/unpacked_game.py" "$program" "$read_board" "$out"
