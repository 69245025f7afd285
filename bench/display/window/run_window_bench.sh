#!/usr/bin/env bash
# Runs the window repaint benchmark under a private Xvfb, stopped again afterwards.
#   bench/display/window/run_window_bench.sh [BUILD_DIR] [benchmark options...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build}
shift || true
# shellcheck source=../../../tests/support/xvfb.sh
source "$here/../../../tests/support/xvfb.sh"
xvfb_start
"$build/bench/display/window/window_repaint_bench" "$@"
