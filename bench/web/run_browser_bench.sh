#!/usr/bin/env bash
# The browser benchmark: builds the page and the board reader, then times the page in
# headless Chromium (its own HTTP server and browser, stopped again afterwards).
#   bench/web/run_browser_bench.sh [RUNS] [NAME=SITE ...]   (other sites measured in turn)
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc 2>/dev/null || echo 2)
scripts/web.sh --build-only >/dev/null
cmake -S . -B build -DDADEX_TESTS=ON >/dev/null
cmake --build build -j "$jobs" --target read_board >/dev/null
python=python3
/usr/bin/python3 -c "import selenium" 2>/dev/null && python=/usr/bin/python3
exec "$python" bench/web/browser_bench.py build-web/site build/tests/e2e/read_board \
    build/bench/web_output "$@"
