#!/usr/bin/env python3
"""scripts/play.sh (already built) in its window under the caller's Xvfb: the window opens at
512 x 512 with the board four times its size, at the size of the player's own -geometry,
and on the display -display names when DISPLAY is unset; Escape ends it with status 0.

    play_window.py PLAY_SH READ_BOARD OUTPUT_DIR
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dadex_window import WAIT_LIMIT, Failure, Window  # noqa: E402


# play.sh looks at the build (configure and build, with nothing to do) before the window.
START_TIMEOUT = 60.0


def opens(play, read_board, out, name, size, args=(), env_unset=()):
    w = Window(play, read_board, out, name)
    command = " ".join(["play.sh", *args])
    try:
        w.start(timeout=START_TIMEOUT, args=args, env_unset=env_unset)
        shown = subprocess.run(["xdotool", "getwindowgeometry", w.window], capture_output=True,
                               text=True).stdout
        if f"Geometry: {size}" not in shown:
            raise Failure(f"{command}: the window is not {size}: {shown.strip()}")
        # The board of an unstarted game, read back at whatever factor the window shows it.
        board = w.wait_for("the board", lambda b: b["round"] == 1)
        if board["dice"] != [1] * 5:
            raise Failure(f"{command}: the dice show {board['dice']}")
        w.key("\x1b")
        status = w.wait_exit(WAIT_LIMIT)
        if status != 0:
            raise Failure(f"{command}: status {status} after Escape")
        print(f"play test: {command} opened a {size} window")
    finally:
        w.stop()


def main():
    play, read_board, out = sys.argv[1:4]
    try:
        opens(play, read_board, out, "default", "512x512")
        opens(play, read_board, out, "own_geometry", "256x256", args=("-geometry", "256x256"))
        opens(play, read_board, out, "display_option", "512x512",
              args=("-display", os.environ["DISPLAY"]), env_unset=("DISPLAY",))
    except Failure as e:
        print(f"play test: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
