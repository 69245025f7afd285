#!/usr/bin/env bash
# The display library's real window under a private Xvfb: the demo program's frame read
# back with xwd, pixel by pixel, at 128 x 128 and after resizes, and typed keys with
# their modifier words (the arrow keys Left and Right as j and l).
#   window_test.sh VORDA_DEMO XWD_PROBE XVFB_SH OUTPUT_DIR
# On a failure the captured frames (and the expected ones) are left as PNG in OUTPUT_DIR.
set -u
demo=$1
probe=$2
xvfb_script=$3
out=$4
mkdir -p "$out"
rm -f "$out"/*.xwd "$out"/*.ppm "$out"/*.png "$out"/*.txt

# shellcheck source=../support/xvfb.sh
source "$xvfb_script"

failures=0
demo_pid=
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

stop_demo() {
    if [ -n "$demo_pid" ]; then
        kill "$demo_pid" 2>/dev/null
        wait "$demo_pid" 2>/dev/null
        demo_pid=
    fi
}
cleanup() {
    stop_demo
    xvfb_stop
}

xvfb_start || exit 1
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Polls the command until it succeeds, for up to a minute (a machine shared with other builds
# may take many times as long as a quiet one), or gives up.
WAIT_SECONDS=60
wait_until() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The demo exits by itself after 300 s at the latest, should this script be killed.
timeout 300 "$demo" >"$out/demo_keys.txt" 2>"$out/demo_stderr.txt" &
demo_pid=$!
if ! wait_until grep -q '^ready$' "$out/demo_keys.txt"; then
    echo "the demo did not start:"
    cat "$out/demo_stderr.txt"
    exit 1
fi
win=$(xdotool search --name '^openGL$' 2>/dev/null | head -n 1)
if [ -z "$win" ]; then
    echo "no window titled openGL"
    exit 1
fi
# No window manager places the window: put it fully on the screen, where xwd can read
# all of it.
xdotool windowmove --sync "$win" 20 20 2>/dev/null

capture() {
    xwd -id "$win" -silent >"$out/$1.xwd" 2>/dev/null
}

keep_as_png() {
    local name=$1
    if command -v convert >/dev/null 2>&1; then
        convert "xwd:$out/$name.xwd" "$out/${name}_actual.png" 2>/dev/null &&
            rm -f "$out/$name.xwd"
        convert "$out/${name}_expected.ppm" "$out/${name}_expected.png" 2>/dev/null &&
            rm -f "$out/${name}_expected.ppm"
    fi
    echo "  frames left in $out (${name}_actual / ${name}_expected)"
}

# Captures until the whole window shows the demo frame scaled by FACTOR with its top-left
# corner at LEFT, TOP on black (a redraw after a resize takes a moment).
frame_matches() {
    local name=$1 width=$2 height=$3 factor=$4 left=$5 top=$6
    capture "$name" || return 1
    [ "$("$probe" size "$out/$name.xwd")" = "$width $height" ] || return 1
    "$probe" compare "$out/$name.xwd" "$factor" "$left" "$top" "$out/${name}_expected.ppm" \
        >"$out/${name}_compare.txt"
}

check_frame() {
    local name=$1 width=$2 height=$3 factor=$4 left=$5 top=$6
    if wait_until frame_matches "$@"; then
        rm -f "$out/$name.xwd" "$out/${name}_expected.ppm" "$out/${name}_compare.txt"
        return 0
    fi
    fail "$name: the ${width} x ${height} window does not show the frame at factor $factor" \
        "from $left,$top (window size read: $("$probe" size "$out/$name.xwd" 2>&1))"
    cat "$out/${name}_compare.txt" 2>/dev/null
    keep_as_png "$name"
    return 1
}

# Each line: window x, window y, red, green, blue as read back, what the pixel shows.
check_pixels() {
    local name=$1
    local x y r g b what got
    capture "$name"
    while read -r x y r g b what; do
        [ -z "$x" ] && continue
        got=$("$probe" pixel "$out/$name.xwd" "$x" "$y")
        [ "$got" = "$r $g $b" ] || fail "$name: window pixel $x,$y ($what) is $got, not $r $g $b"
    done
    rm -f "$out/$name.xwd"
}

resize() {
    xdotool windowsize --sync "$1" "$2" "$3" 2>/dev/null || xdotool windowsize "$1" "$2" "$3"
}

# --- one window pixel per display pixel -------------------------------------------------
check_frame one_to_one 128 128 1 0 0
check_pixels one_to_one_pixels <<'PIXELS'
0   0   247 251 247 row 0 is the top row: white from column 0
63  0   247 251 247 last white pixel of row 0
64  0   0   0   191 row 0 past column 63: background blue 24
0   1   0   0   191 row 1 is background
5   3   247 251 0   the yellow pixel at column 5 row 3
4   3   0   0   191 left of it
6   3   0   0   191 right of it
5   2   0   0   191 above it
5   4   0   0   191 below it
8   8   247 251 247 white 0xFFFF
39  39  247 251 247 white, last pixel
40  39  0   0   191 past the white block
48  8   247 0   0   red 0xF800
88  8   0   0   247 blue 0x001F
8   48  0   251 0   green 0x07E0
127 127 247 0   247 magenta in the bottom-right corner
126 127 0   0   191 left of it
PIXELS

# --- resized: the largest whole factor, centred on black ---------------------------------
resize "$win" 300 400
check_frame scaled_300x400 300 400 2 22 72
check_pixels scaled_300x400_pixels <<'PIXELS'
21  72  0   0   0   black left of the picture
22  71  0   0   0   black above the picture
22  72  247 251 247 display pixel 0,0 as a 2 x 2 block
23  73  247 251 247 display pixel 0,0 as a 2 x 2 block
32  78  247 251 0   the yellow pixel 5,3: window 32-33, 78-79
33  79  247 251 0   the yellow pixel 5,3
34  78  0   0   191 display pixel 6,3
31  78  0   0   191 display pixel 4,3
276 326 247 0   247 display pixel 127,127: window 276-277, 326-327
277 327 247 0   247 display pixel 127,127
278 327 0   0   0   black right of the picture
277 328 0   0   0   black below the picture
PIXELS

resize "$win" 384 384
check_frame scaled_384x384 384 384 3 0 0

resize "$win" 200 100
check_frame too_low_200x100 200 100 1 36 0

resize "$win" 128 128
check_frame back_to_128 128 128 1 0 0

# --- keys with their modifier words --------------------------------------------------------
# Character keys reach the listener; Left and Right reach it as j and l, with their
# modifier words; the other keys without a character never do.
key_lines() {
    grep -c '^key ' "$out/demo_keys.txt"
}
for chord in shift+ctrl+a a shift+b alt+c ctrl+alt+d Left Up F1 shift+Right z; do
    xdotool key --window "$win" "$chord" 2>/dev/null
done
expected_keys='key 1 modifiers 3
key 97 modifiers 0
key 66 modifiers 1
key 99 modifiers 4
key 4 modifiers 6
key 106 modifiers 0
key 108 modifiers 1
key 122 modifiers 0'
all_keys_arrived() { [ "$(key_lines)" -ge 8 ]; }
wait_until all_keys_arrived
got_keys=$(grep '^key ' "$out/demo_keys.txt")
if [ "$got_keys" != "$expected_keys" ]; then
    fail "the listener received other keys than typed"
    echo "  expected:"
    echo "$expected_keys" | sed 's/^/    /'
    echo "  received:"
    echo "$got_keys" | sed 's/^/    /'
fi

# Escape ends the demo.
xdotool key --window "$win" Escape 2>/dev/null
if wait_until bash -c "! kill -0 $demo_pid 2>/dev/null"; then
    wait "$demo_pid"
    status=$?
    demo_pid=
    [ "$status" -eq 0 ] || fail "the demo ended with status $status after Escape"
else
    fail "Escape did not end the demo"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures window check(s) failed; output in $out"
    exit 1
fi
echo "window checks passed"
