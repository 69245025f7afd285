#!/usr/bin/env bash
# Builds Dadex and starts the game. Any arguments go to the window system (GLUT). Without an X
# display (over ssh, say) it plays in the terminal instead, with dadex-term.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# Only what building and playing need; the tests have their own folder and packages.
scripts/install-deps.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DDADEX_WINDOW=ON -DDADEX_TESTS=OFF \
    -DDADEX_BENCH=OFF >/dev/null
cmake --build build-play -j "$jobs" --target dadex dadex-term

if [ -z "${DISPLAY:-}" ]; then
    if [ -t 0 ] && [ -t 1 ]; then
        echo "play: no X display (DISPLAY is not set): playing in this terminal with dadex-term" >&2
        exec build-play/program/terminal/dadex-term
    fi
    echo "dadex: no display to open a window on (DISPLAY is not set); to run it without one: xvfb-run build-play/program/dadex" >&2
    exit 1
fi
exec build-play/program/dadex "$@"
