"""Scenarios of quitting against a busy or unusual desktop, in the real window (run by
run_e2e.sh). All are timed, and run with nothing else of the suite beside them.

quit_behind_typed_keys  a thousand keys that change nothing typed while the game waits for a
                        key (the program held meanwhile, so that all of them wait), then
                        Escape or the close message: the program ends at once, not after
                        working the keys off
quit_behind_queued_clicks
                        ten thousand clicks that mark and unmark dice made while the game waits
                        for a key (the program held meanwhile), then Escape or the close
                        message: the program ends at once, not after working the clicks off
quit_after_clicks_in_the_blink
                        thirty thousand clicks made during a Dormida's blink (the program held
                        meanwhile): they are dropped once it is over, in a moment, so that the
                        result stays and Escape pressed just after ends the program at once
escape_remapped         Caps Lock bound to Escape with xmodmap while the program runs quits at
                        once during the computer's turn and during the winner's blink; the
                        Escape key bound to "a" during a pause no longer quits
"""

import os
import subprocess
import time

import board_points
from dadex_window import MESSAGES, RESULTS, Window, describe
from desktop_e2e import (check, close_message, ends_at_once, escape, first_throw,
                         into_the_computers_turn, into_the_winners_blink, quits_at_once)

TYPED_AHEAD = 1000
# A key the game does nothing with in play but repaint the board.
IDLE_KEY = "x"
ESCAPE_KEYCODE = 9
CAPS_LOCK_KEYCODE = 66
# The keyboard as the server starts with it, put back after each run.
USUAL_LAYOUT = ("keycode 9 = Escape", "keycode 66 = Caps_Lock", "clear Lock",
                "add Lock = Caps_Lock")


def xmodmap(*expressions):
    args = ["xmodmap"]
    for e in expressions:
        args += ["-e", e]
    subprocess.run(args, check=True, capture_output=True)


def press_keycode(window, keycode):
    """Presses the key with this number, whatever it is bound to (xdotool takes a number
    with a leading zero as a key number, not as a digit's name)."""
    subprocess.run(["xdotool", "windowfocus", window.window], capture_output=True)
    subprocess.run(["xdotool", "key", f"0{keycode}"], check=True, capture_output=True)


def waiting_for_a_key(w):
    """The first throw made, the title gone: the game waits for the player's next key."""
    board = first_throw(w)
    check(board["message"] == MESSAGES["change"], f"an unusual first throw: {board}", w)
    return board


def type_ahead(w, *then):
    """Types the keys that change nothing as fast as xdotool can, and `then` (key names)
    in the same stream right behind them."""
    subprocess.run(["xdotool", "windowfocus", "--sync", w.window], capture_output=True)
    keys = [IDLE_KEY] * TYPED_AHEAD + list(then)
    subprocess.run(["xdotool", "key", "--delay", "0", *keys], check=True, capture_output=True)


def quit_behind_typed_keys(dadex, read_board, out):
    w = Window(dadex, read_board, out, "typed_ahead_escape").start()
    try:
        waiting_for_a_key(w)
        w.hold()
        type_ahead(w, "Escape")
        w.release()
        ends_at_once(w, time.monotonic(), f"Escape behind {TYPED_AHEAD} typed keys")
    finally:
        w.stop()

    w = Window(dadex, read_board, out, "typed_ahead_close").start()
    try:
        waiting_for_a_key(w)
        w.hold()
        type_ahead(w)
        check(w.process.poll() is None, "the program ended before the close message")
        quits_at_once(w, close_message, f"behind {TYPED_AHEAD} typed keys")
    finally:
        w.stop()


CLICKED_AHEAD = 10000
# Each click marks a die or takes its mark away, with a repaint: worked off one by one, ten
# thousand of them take far longer than a quit may wait.
BUSY_CLICKS = (board_points.die(1), board_points.die(5))


def quit_behind_queued_clicks(dadex, read_board, out):
    for how, name in ((escape, "escape"), (close_message, "close")):
        w = Window(dadex, read_board, out, f"clicked_ahead_{name}").start()
        try:
            waiting_for_a_key(w)
            w.hold()
            w.flood(CLICKED_AHEAD, *BUSY_CLICKS)
            quits_at_once(w, how, f"behind {CLICKED_AHEAD} clicks")
        finally:
            w.stop()


CLICKED_IN_THE_BLINK = 30000
# Clicks that would start a game and throw; the pointer moves between them, and its moves stay
# queued while the clicks are dropped.
BLINK_CLICKS = (board_points.TITLE, board_points.THROW)
# From the blink's last frame, which a Dormida shows for three seconds, to a moment past them:
# the clicks have been dropped by then, and Escape must not be.
PAST_THE_BLINK = 4.5
# Long enough for a game started by a click to show: its dice roll, and its blink would
# change colours within a second.
STILL_SECONDS = 1.5


def result_stays(w):
    """The ended game stays on the board, unchanged: no click started another."""
    ended = w.capture()
    check(ended is not None and blink_over(ended),
          f"the game's end is not on the board: {describe(ended)}", w)
    deadline = time.monotonic() + STILL_SECONDS
    while time.monotonic() < deadline:
        board = w.capture()
        check(board == ended, f"the board changed after the game's end: {describe(board)}, "
              f"not {describe(ended)}: a click made during the blink was heard", w)


def blink_over(board):
    """The blink's last frame: the winner's name back in black on red."""
    side = board["marked_side"]
    return board["message"] in RESULTS and side != 0 and board["name_inks"][side - 1] == "black"


def wait_for_the_blinks_end(w):
    """The blink's last frame, read twice in a row: a look at the window while a frame of the
    blink is being drawn may find the new red paper under the old black."""
    while True:
        w.wait_for("the blink's last frame", blink_over)
        again = w.capture()
        if again is not None and blink_over(again):
            return


def quit_after_clicks_in_the_blink(dadex, read_board, out):
    ones = {"LD_PRELOAD": os.environ["DADEX_RAND_ONES"]}
    w = Window(dadex, read_board, out, "blink_flood").start(env_extra=ones)
    try:
        into_the_winners_blink(w)
        w.flood(CLICKED_IN_THE_BLINK, *BLINK_CLICKS)
        w.release()
        wait_for_the_blinks_end(w)
        time.sleep(PAST_THE_BLINK)
        result_stays(w)
        sent = time.monotonic()
        escape(w)
        ends_at_once(w, sent, f"Escape just after {CLICKED_IN_THE_BLINK} clicks in the blink")
    finally:
        w.stop()


def caps_lock_as_escape(window):
    press_keycode(window, CAPS_LOCK_KEYCODE)


def escape_remapped(dadex, read_board, out):
    ones = {"LD_PRELOAD": os.environ["DADEX_RAND_ONES"]}
    try:
        w = Window(dadex, read_board, out, "caps_computer").start()
        try:
            w.wait_for("the board", lambda b: b["round"] == 1)
            xmodmap("clear Lock", "keycode 66 = Escape")
            into_the_computers_turn(w)
            quits_at_once(w, caps_lock_as_escape, "during the computer's turn")
        finally:
            w.stop()

        w = Window(dadex, read_board, out, "caps_blink").start(env_extra=ones)
        try:
            into_the_winners_blink(w)
            quits_at_once(w, caps_lock_as_escape, "during the winner's blink")
        finally:
            w.stop()

        # The Escape key becomes "a" during the computer's turn and is pressed in it: an
        # "a", which the game does nothing with once the turn is over.
        xmodmap(*USUAL_LAYOUT)
        w = Window(dadex, read_board, out, "escape_key_as_a").start()
        try:
            into_the_computers_turn(w)
            xmodmap("keycode 9 = a")
            press_keycode(w, ESCAPE_KEYCODE)
            seen = w.still_capture()
            check(seen and seen["message"] == MESSAGES["computer"],
                  "the computer's turn was over before the key was pressed", w)
            w.release()
            w.wait_for("the computer's turn to end", lambda b: b["round"] == 2 and
                       b["message"] == MESSAGES["player"])
            check(w.process.poll() is None, f"the key that was Escape, now \"a\", ended the "
                  f"program (status {w.process.returncode})")
            xmodmap("keycode 66 = Escape")
            quits_at_once(w, caps_lock_as_escape, "once the turn is over")
        finally:
            w.stop()
    finally:
        xmodmap(*USUAL_LAYOUT)


SCENARIOS = {f.__name__: f for f in (quit_behind_typed_keys, quit_behind_queued_clicks,
                                     quit_after_clicks_in_the_blink, escape_remapped)}
