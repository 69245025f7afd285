#!/usr/bin/env bash
# Builds Dadex and starts the game. Any arguments go to the program: --help and --version,
# or options of the window system (GLUT), such as -geometry WxH or -display NAME. Without a
# -geometry of the player's own the window opens at 512 x 512, the board four times its size,
# as the menu entry starts it. The build says nothing unless it fails. Without an X display
# (over ssh, say) and with no arguments, it plays in the terminal instead, with dadex-term.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build-play
log=$build/play-build.log

# Only what building and playing need; the tests have their own folder and packages.
scripts/install-deps.sh play
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDADEX_WINDOW=ON -DDADEX_TESTS=OFF \
    -DDADEX_BENCH=OFF && cmake --build "$build" -j "$jobs" --target dadex dadex-term; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "play: the build failed (all of it above and in $log)" >&2
    exit 1
fi

geometry=(-geometry 512x512)
window=1
display_named=0
for argument in "$@"; do
    case $argument in
        -geometry) geometry=() ;;
        -display) display_named=1 ;;
        # Answered by the program itself, with no window.
        --help | --version) window=0 ;;
    esac
done

if [ "$window" = 1 ] && [ "$display_named" = 0 ] && [ -z "${DISPLAY:-}" ]; then
    if [ $# -eq 0 ] && [ -t 0 ] && [ -t 1 ]; then
        echo "play: no X display (DISPLAY is not set): playing in this terminal with dadex-term" >&2
        exec "$build/program/terminal/dadex-term"
    fi
    echo "dadex: no display to open a window on (DISPLAY is not set); to run it without one: xvfb-run build-play/program/dadex" >&2
    exit 1
fi
exec "$build/program/dadex" "${geometry[@]}" "$@"
