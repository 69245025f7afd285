#!/usr/bin/env bash
# scripts/play.sh as a newcomer meets it, run from a copy of the tracked tree: the first run
# builds without a word and answers --version with no display; --help answers with no
# display either; with no display and no -display it says so in one line and exits 1; under a
# private Xvfb the window opens at 512 x 512, at the player's own -geometry, and on the display
# that -display names with DISPLAY unset; a build that fails shows its output.
#   play_test.sh <source dir> <output dir> <version> <read_board>
set -euo pipefail
source_dir=$1 out=$2 version=$3 read_board=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
tree="$out/tree"
play="$tree/scripts/play.sh"

fail() { echo "play test: $*" >&2; exit 1; }

"$source_dir/scripts/copy_tree.sh" "$source_dir" "$tree"

# Runs play.sh with DISPLAY unset; leaves its status, stdout and stderr.
run_headless() {
    status=0
    env -u DISPLAY "$play" "$@" >"$out/stdout" 2>"$out/stderr" || status=$?
}

run_headless --version
[ "$status" = 0 ] || fail "play.sh --version (building first) exited with $status: $(cat "$out/stderr")"
[ "$(cat "$out/stdout")" = "dadex $version" ] ||
    fail "play.sh --version printed more or other than 'dadex $version': $(cat "$out/stdout")"
[ ! -s "$out/stderr" ] || fail "play.sh --version said on stderr: $(cat "$out/stderr")"

run_headless --help
[ "$status" = 0 ] || fail "play.sh --help exited with $status: $(cat "$out/stderr")"
grep -q '^Usage: dadex' "$out/stdout" || fail "play.sh --help printed: $(cat "$out/stdout")"
[ ! -s "$out/stderr" ] || fail "play.sh --help said on stderr: $(cat "$out/stderr")"

run_headless
[ "$status" = 1 ] || fail "play.sh with no display exited with $status, not 1"
[ ! -s "$out/stdout" ] && [ "$(wc -l <"$out/stderr")" = 1 ] && grep -q DISPLAY "$out/stderr" ||
    fail "play.sh with no display did not say so in one line: $(cat "$out/stdout" "$out/stderr")"

# A screen of 1280 x 1024, on which the 512 x 512 window lies whole.
(
    export XVFB_SCREEN=1280x1024x24
    # shellcheck source=../support/xvfb.sh
    source "$here/../support/xvfb.sh"
    xvfb_start || fail "no Xvfb"
    trap xvfb_stop EXIT
    trap 'exit 1' INT TERM HUP
    python3 "$here/play_window.py" "$play" "$read_board" "$out"
) || exit 1

# A build that fails shows what the compiler said, and play.sh fails.
echo '#error the build is broken on purpose' >>"$tree/program/CommandLine.cpp"
run_headless --version
[ "$status" != 0 ] || fail "play.sh exited with 0 although the build failed"
grep -q 'broken on purpose' "$out/stderr" ||
    fail "play.sh did not show why the build failed: $(cat "$out/stdout" "$out/stderr")"
[ ! -s "$out/stdout" ] || fail "play.sh printed after a failed build: $(cat "$out/stdout")"
echo "play test: play.sh builds quietly, answers without a display and opens a window one can see"
