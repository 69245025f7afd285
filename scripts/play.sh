#!/usr/bin/env bash
# Builds Dadex and starts the game. Any arguments go to the window system (GLUT).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# Only what building and playing need; the tests have their own folder and packages.
scripts/install-deps.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DDADEX_WINDOW=ON -DDADEX_TESTS=OFF \
    -DDADEX_BENCH=OFF >/dev/null
cmake --build build-play -j "$jobs" --target dadex

if [ -z "${DISPLAY:-}" ]; then
    echo "dadex: no display to open a window on (DISPLAY is not set); to run it without one: xvfb-run build-play/program/dadex" >&2
    exit 1
fi
exec build-play/program/dadex "$@"
