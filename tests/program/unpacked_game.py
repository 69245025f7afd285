#!/usr/bin/env python3
"""Starts the game unpacked from the Debian package in its window (under the caller's
Xvfb), reads the board of the unstarted game back and quits it with Escape.

    unpacked_game.py DADEX READ_BOARD OUTPUT_DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dadex_window import WAIT_LIMIT, Failure, Window  # noqa: E402


def main():
    dadex, read_board, out = sys.argv[1:4]
    w = Window(dadex, read_board, out, "packaged")
    try:
        w.start()
        # The title fades in over the message line and the names; the rest is readable.
        board = w.wait_for("the board of an unstarted game", lambda b: b["round"] == 1)
        problems = []
        if board["dice"] != [1] * 5:
            problems.append(f"the dice show {board['dice']}")
        if board["label"] != "1st " or board["throw_paper"] != "yellow":
            problems.append(f"the label reads {board['label']!r}, Throw on {board['throw_paper']}")
        if board["total_texts"] != ["    ", "    "] or board["cursor"] != 1:
            problems.append(f"totals {board['total_texts']}, cursor under die {board['cursor']}")
        for side in (0, 1):
            for k in (3, 6, 9, 10, 11):  # the cells below the title
                cell = board["cells"][side][k - 1]
                if not cell["plain"] or cell["colour"] != "cyan":
                    problems.append(f"cell {k} of side {side + 1} is {cell}")
        if problems:
            raise Failure("; ".join(problems) + f" (frame left in {w.keep('board')})")
        w.key("\x1b")
        status = w.wait_exit(WAIT_LIMIT)
        if status != 0:
            raise Failure(f"the packaged dadex ended with status {status} after Escape")
    except Failure as e:
        print(f"package test: {e}", file=sys.stderr)
        return 1
    finally:
        w.stop()
    print("package test: the packaged game showed the unstarted board and quit on Escape")
    return 0


if __name__ == "__main__":
    sys.exit(main())
