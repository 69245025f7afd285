#!/usr/bin/env bash
# Builds Dadex and starts the game. Any arguments go to the window system (GLUT).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDADEX_WINDOW=ON -DDADEX_TESTS=ON >/dev/null
cmake --build build -j "$jobs" --target dadex

if [ -z "${DISPLAY:-}" ]; then
    echo "dadex: no display to open a window on (DISPLAY is not set); to run it without one: xvfb-run build/program/dadex" >&2
    exit 1
fi
exec build/program/dadex "$@"
