#!/usr/bin/env bash
# Takes the picture of the board in play for the README from the real window: builds the
# game, starts it under a private Xvfb, plays a few rounds by keys, marks two dice and
# keeps the window (read with xwd) as docs/board-in-play.png, enlarged three times.
#   scripts/make_screenshot.sh [OUTPUT.png]      (DADEX_BUILD_DIR: the build folder, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/board-in-play.png}
jobs=$(nproc 2>/dev/null || echo 2)
build=${DADEX_BUILD_DIR:-build}

scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target dadex read_board

work=$(mktemp -d)
# shellcheck source=../tests/support/xvfb.sh
source tests/support/xvfb.sh
cleanup() {
    xvfb_stop
    rm -rf "$work"
}
xvfb_start
trap cleanup EXIT

python3 - "$build/program/dadex" "$build/tests/e2e/read_board" "$work" "$output" <<'PY'
import sys
sys.path.insert(0, "tests/e2e")
from dadex_e2e import Player
from dadex_window import MESSAGES, Window

dadex, read_board, work, output = sys.argv[1:5]
w = Window(dadex, read_board, work, "screenshot").start()
try:
    w.wait_for("the title", lambda b: b["title_blended"] > 0)
    w.key("x")
    board = w.wait_for("the first throw", lambda b: b["message"] == MESSAGES["change"], 5)
    player = Player(w)
    # Three rounds on the sheets, then the fourth round's first throw with two dice marked.
    while board["round"] < 4 or board["message"] != MESSAGES["change"]:
        if board["message"] == MESSAGES["player"]:
            w.key("\r")
            board = w.wait_for("the first throw", lambda b: b["message"] in (
                MESSAGES["change"], MESSAGES["again"]), 5)
            continue
        board = player.turn(board)
        if board["round"] == 1:
            sys.exit("the game ended at once (a Dormida); run it again")
    player.move_cursor_and_mark(board["cursor"], [2, 4])
    w.wait_for("the marks", lambda b: b["marks"] == [0, 1, 0, 1, 0], 3)
    w.capture(keep_png=output)
    print(f"kept {output}")
finally:
    w.stop()
PY
