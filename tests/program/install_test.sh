#!/usr/bin/env bash
# Installs the build into a private prefix and checks Dadex arrives as a desktop program:
# the executable, a valid menu entry and metainfo, its icon in every size and a clean
# manual page of this version; the executable answers --version and --help. The game in a
# terminal, dadex-term, arrives beside it with its own manual page and links no window system.
#   install_test.sh <build dir> <output dir> <1 if the executable is built, else 0> <version>
set -euo pipefail
build=$1 out=$2 with_program=$3 version=$4
rm -rf "$out"
mkdir -p "$out"
prefix="$out/prefix"

fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$out/install.log" || fail "cmake --install failed (see $out/install.log)"

entry="$prefix/share/applications/dadex.desktop"
[ -f "$entry" ] || fail "no menu entry at $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qx 'Exec=dadex -geometry 512x512' "$entry" ||
    fail "the entry does not start dadex at 4 times (512 x 512)"
grep -qx 'StartupWMClass=Dadex' "$entry" || fail "the entry does not name the window's class"
grep -qx 'Icon=dadex' "$entry" || fail "the entry does not name the dadex icon"

metainfo="$prefix/share/metainfo/org.dadex.dadex.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
appstreamcli validate --no-net --pedantic "$metainfo" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli rejects $metainfo: $(cat "$out/appstream.log")"
grep -Eq '^(I|W|E|P): ' "$out/appstream.log" && fail "appstreamcli remarks on $metainfo: $(cat "$out/appstream.log")"
grep -q "<launchable type=\"desktop-id\">dadex.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the installed menu entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/dadex.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon at $icon"
    # A PNG whose header says the size of its folder.
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "$icon is not a PNG"
    printf -v want '%08x%08x' "$size" "$size"
    [ "${header:32:16}" = "$want" ] || fail "$icon is not ${size}x${size}"
done

"$(dirname "$0")/icon_test.py" "$prefix/share/icons/hicolor/{size}x{size}/apps/dadex.png" || fail "the icons do not show the die"

page="$prefix/share/man/man6/dadex.6"
[ -f "$page" ] || fail "no manual page at $page"
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot read $page"
[ -z "$warnings" ] || fail "man warns about $page: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
grep -q "Dadex $version" <<<"$text" || fail "the manual page does not name version $version"
for word in Enter Space Escape Escalera Ful Poca Grande Dormida "de mano" joker; do
    grep -q "$word" <<<"$text" || fail "the manual page does not mention $word"
done
# What --help sends the reader to the page for: its options, the sheet with the points of
# each category, the keys and the pointer (rendered in plain ASCII, as on a console).
text=$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null)
for heading in OPTIONS "THE BOARD" KEYS "THE POINTER"; do
    grep -qx "$heading" <<<"$text" || fail "the manual page has no section $heading"
done
options=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$text")
for option in --help --version "-geometry WxH" "-display name"; do
    grep -Eq "^ +$option( |$)" <<<"$options" || fail "the manual page's OPTIONS do not list $option"
done
grep -qi "no options" <<<"$text" && fail "the manual page still says dadex has no options"
grep -Eq '^ +ones +Escalera +fours$' <<<"$text" && grep -Eq '^ +twos +Ful +fives$' <<<"$text" &&
    grep -Eq '^ +threes +Poca +sixes$' <<<"$text" && grep -Eq '^ +Grande +second Grande$' <<<"$text" ||
    fail "the manual page does not show the sheet's layout"
for row in "ones to sixes +1 to 6 +their sum" "Escalera +E +20, de mano 25" "Ful +F +30, de mano 35" \
    "Poca +P +40, de mano 45" "Grande +G +50" "second Grande +G +50"; do
    grep -Eq "^ +$row( |$)" <<<"$text" || fail "the manual page's table of categories has no row '$row'"
done
sed -n '/^THE POINTER$/,/^[A-Z]/p' <<<"$text" | grep -q "Throw again" ||
    fail "the manual page does not say how a click answers \"Throw again?\""

if [ "$with_program" = 1 ]; then
    program="$prefix/bin/dadex"
    [ -x "$program" ] || fail "no executable at $program"
    # Without a display it says so in one line and how to play anyway, and exits 1.
    status=0
    env -u DISPLAY "$program" >"$out/stdout" 2>"$out/stderr" || status=$?
    [ "$status" = 1 ] || fail "without DISPLAY dadex exited with $status, not 1"
    [ "$(wc -l <"$out/stderr")" = 1 ] || fail "without DISPLAY dadex said: $(cat "$out/stderr")"
    grep -q 'DISPLAY is not set' "$out/stderr" || fail "unclear message: $(cat "$out/stderr")"
    grep -q 'xvfb-run' "$out/stderr" || fail "the message does not say how to run it headless"
    status=0
    DISPLAY=:4242 "$program" >"$out/stdout" 2>"$out/stderr" || status=$?
    [ "$status" = 1 ] || fail "with an unreachable display dadex exited with $status, not 1"
    [ "$(wc -l <"$out/stderr")" = 1 ] || fail "with an unreachable display: $(cat "$out/stderr")"
    grep -q '":4242"' "$out/stderr" || fail "the message does not name the display: $(cat "$out/stderr")"

    # --version and --help answer without any X connection: with no DISPLAY, and with one
    # that cannot be reached, they print their answer, say nothing else and exit 0.
    for display in none :4242; do
        for question in --version --help; do
            status=0
            if [ "$display" = none ]; then
                env -u DISPLAY "$program" "$question" >"$out/stdout" 2>"$out/stderr" || status=$?
            else
                DISPLAY=$display "$program" -geometry 256x256 "$question" >"$out/stdout" \
                    2>"$out/stderr" || status=$?
            fi
            [ "$status" = 0 ] || fail "dadex $question (DISPLAY $display) exited with $status"
            [ ! -s "$out/stderr" ] || fail "dadex $question (DISPLAY $display) said: $(cat "$out/stderr")"
            if [ "$question" = --version ]; then
                [ "$(cat "$out/stdout")" = "dadex $version" ] ||
                    fail "dadex --version printed '$(cat "$out/stdout")', not 'dadex $version'"
            else
                for word in Usage Enter Space Escape -display -geometry "man 6 dadex"; do
                    grep -q -e "$word" "$out/stdout" || fail "dadex --help does not mention $word"
                done
            fi
        done
    done

    # A mistyped option is refused in one line, before any X connection; a word after an
    # option GLUT takes with a value is that option's, even --help.
    for word in --helpx --versions -- --help=all; do
        status=0
        env -u DISPLAY "$program" -geometry 256x256 "$word" >"$out/stdout" 2>"$out/stderr" ||
            status=$?
        [ "$status" = 2 ] || fail "dadex $word exited with $status, not 2"
        [ ! -s "$out/stdout" ] || fail "dadex $word printed: $(cat "$out/stdout")"
        [ "$(wc -l <"$out/stderr")" = 1 ] && grep -q "unknown option \"$word\"" "$out/stderr" &&
            grep -q 'dadex --help' "$out/stderr" ||
            fail "dadex $word said: $(cat "$out/stderr")"
    done
    status=0
    DISPLAY=:4242 "$program" -display --help >"$out/stdout" 2>"$out/stderr" || status=$?
    [ "$status" = 1 ] && [ ! -s "$out/stdout" ] && grep -q '"--help"' "$out/stderr" ||
        fail "dadex -display --help did not take --help as the display's name (status $status):" \
            "$(cat "$out/stdout" "$out/stderr")"
fi
# The game in a terminal: its manual page, its two answers, and plain words when it is not
# started in a terminal or given an argument it does not know.
term_page="$prefix/share/man/man6/dadex-term.6"
[ -f "$term_page" ] || fail "no manual page at $term_page"
warnings=$(man --warnings -l "$term_page" 2>&1 >/dev/null) || fail "man cannot read $term_page"
[ -z "$warnings" ] || fail "man warns about $term_page: $warnings"
text=$(MANWIDTH=80 man -l "$term_page" 2>/dev/null)
for word in "Dadex $version" ssh "128 columns by 64 rows" Escape Ctrl+C COLORTERM "dadex(6)"; do
    grep -q -e "$word" <<<"$text" || fail "the manual page of dadex-term does not mention $word"
done
term="$prefix/bin/dadex-term"
[ -x "$term" ] || fail "no executable at $term"
[ "$(env -u DISPLAY "$term" --version </dev/null)" = "dadex-term $version" ] ||
    fail "dadex-term --version does not print 'dadex-term $version'"
env -u DISPLAY "$term" --help </dev/null >"$out/stdout" 2>"$out/stderr" || fail "dadex-term --help failed"
[ ! -s "$out/stderr" ] || fail "dadex-term --help said: $(cat "$out/stderr")"
for word in "Usage: dadex-term" Enter Space Escape Ctrl+C COLORTERM "man 6 dadex-term"; do
    grep -q -e "$word" "$out/stdout" || fail "dadex-term --help does not mention $word"
done
! grep -q -e -geometry "$out/stdout" || fail "dadex-term --help names GLUT's options"
status=0
"$term" </dev/null >"$out/stdout" 2>"$out/stderr" || status=$?
[ "$status" = 1 ] || fail "dadex-term outside a terminal exited with $status, not 1"
[ "$(wc -l <"$out/stderr")" = 1 ] && grep -q terminal "$out/stderr" ||
    fail "dadex-term outside a terminal said: $(cat "$out/stderr")"
[ ! -s "$out/stdout" ] || fail "dadex-term outside a terminal wrote to its output"
status=0
"$term" --colour </dev/null >"$out/stdout" 2>"$out/stderr" || status=$?
[ "$status" = 2 ] || fail "dadex-term --colour exited with $status, not 2"
grep -q -e "--colour" "$out/stderr" || fail "dadex-term --colour said: $(cat "$out/stderr")"
# It links no window system.
! ldd "$term" | grep -E -q 'libGL|libglut|libX11' ||
    fail "dadex-term links a window system: $(ldd "$term" | grep -E 'libGL|libglut|libX11')"

echo "install test: everything is in $prefix"
