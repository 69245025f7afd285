#!/usr/bin/env python3
"""Starts dadex-term unpacked from the Debian package in a pane of a private tmux server,
reads the board of the unstarted game back, quits it with Escape and checks the terminal
was given back.

    unpacked_terminal_game.py DADEX_TERM READ_BOARD OUTPUT_DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from dadex_terminal import Terminal  # noqa: E402
from dadex_window import Failure  # noqa: E402
from terminal_e2e import quits_at_once, unstarted_centred_board  # noqa: E402


def main():
    program, read_board, out = sys.argv[1:4]
    t = Terminal(program, read_board, out, "packaged")
    try:
        t.start()
        unstarted_centred_board(t, t.wait_for("the board of an unstarted game", lambda b: b["round"] == 1))
        quits_at_once(t, ["\x1b"], "in the packaged dadex-term")
    except Failure as e:
        print(f"package test: {e}", file=sys.stderr)
        return 1
    finally:
        t.stop()
    print("package test: the packaged dadex-term showed the unstarted board and quit on Escape")
    return 0


if __name__ == "__main__":
    sys.exit(main())
