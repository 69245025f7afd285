"""Scenarios of the program meeting the desktop, in its real window (run by run_e2e.sh).

starts_without_noreset  30 starts in a row under an X server that resets when its last
                        client leaves: every one opens the window
quit_during_pauses      Escape and the close message end the program with status 0 at once
                        during a first throw's roll, the computer's turn and the winner's blink
keys_during_computer    keys typed during the computer's turn are applied afterwards, in order
clicks_during_computer  clicks made during the computer's turn are applied afterwards, in
                        order; Escape with clicks waiting still ends the program at once
window_properties       WM_CLASS, _NET_WM_PID and _NET_WM_ICON are set on the window
geometry_and_arrows     -geometry 384x384 opens a 384 x 384 window with the frame at 3 times;
                        Left and Right move the cursor
display_option          -display NAME with DISPLAY unset opens the window on the display NAME
window_lost             the window destroyed, or the connection killed, by another client,
                        during the title and while the game waits for a key: status 1 and
                        one plain line within a second
largest_window          resized to the largest size the X server accepts, the program lives on,
                        gives the window back the largest size it draws (4096 x 4096), and
                        the frame is read back correctly afterwards
"""

import os
import re
import subprocess
import time

import board_points
from dadex_window import MESSAGES, Failure, Window

# Escape or the close message must end the program within about 100 ms; the bound leaves
# room for a loaded machine.
QUIT_BOUND = 0.3
STARTS = 30
# A window destroyed by another program ends the program within about a second.
WINDOW_LOST_BOUND = 1.0
# The largest window size the X protocol carries.
LARGEST = 32767
# The largest window the game draws into.
LARGEST_DRAWN = 4096


def check(condition, what, window=None):
    if not condition:
        where = f" (frame left in {window.keep('failure')})" if window else ""
        raise Failure(what + where)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True)


def close_message(window):
    subprocess.run([os.environ["DADEX_CLOSE_WINDOW"], window.window], check=True)


def escape(window):
    window.key("\x1b")


def quits_at_once(window, how, when):
    how(window)
    ends_at_once(window, time.monotonic(), f"{how.__name__} {when}")


def ends_at_once(window, sent, what):
    """The program ends with status 0 within the bound of `sent`, when the quit was sent."""
    try:
        status = window.process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what}: the program still runs 5 s later")
    taken = time.monotonic() - sent
    print(f"{what}: status {status} after {taken * 1000:.0f} ms")
    check(status == 0, f"{what}: status {status}, not 0")
    check(taken <= QUIT_BOUND, f"{what}: took {taken * 1000:.0f} ms")


def first_throw(w):
    w.wait_for("the board", lambda b: b["round"] == 1)
    w.key("x")
    return w.wait_for("the first throw's end", lambda b: b["message"] in (
        MESSAGES["change"], MESSAGES["again"], MESSAGES["dormida"]), timeout=5)


def into_the_computers_turn(w):
    """Ends the human's first turn with the face of the first die: the computer plays."""
    board = first_throw(w)
    check(board["message"] == MESSAGES["change"], f"an unusual first throw: {board}", w)
    w.key(str(board["dice"][0]))
    w.wait_for("the computer's turn", lambda b: b["message"] == MESSAGES["computer"], 3)
    return board


def into_the_winners_blink(w):
    """For a program started with every die showing one (env_extra=ones): the first throw is
    a Dormida and the winner's name blinks."""
    w.wait_for("the board", lambda b: b["round"] == 1)
    w.key("x")
    w.wait_for("the Dormida", lambda b: b["message"] == MESSAGES["dormida"], 5)
    time.sleep(1.0)


# ---- scenarios ---------------------------------------------------------------------------

def starts_without_noreset(dadex, read_board, out):
    for start in range(1, STARTS + 1):
        w = Window(dadex, read_board, out, "start")
        w.stderr = open(os.path.join(out, "start_stderr.txt"), "w")
        w.process = subprocess.Popen([dadex], stdout=subprocess.DEVNULL, stderr=w.stderr)
        try:
            # No client of this test may come and go before the program holds its own
            # connection: that would reset the server under it.
            time.sleep(1.0)
            if w.process.poll() is not None:
                w.stderr.close()
                said = open(os.path.join(out, "start_stderr.txt")).read().strip()
                raise Failure(f"start {start}: dadex ended with status {w.process.returncode}: "
                              f"{said}")
            found = xdotool("search", "--pid", str(w.process.pid), "--name", "^openGL$")
            check(found.stdout.split(), f"start {start}: no window titled openGL")
        finally:
            w.stop()
        # The server resets once the program has gone; the next start comes after that.
        time.sleep(0.3)
    print(f"{STARTS} starts opened the window")


def quit_during_pauses(dadex, read_board, out):
    ones = {"LD_PRELOAD": os.environ["DADEX_RAND_ONES"]}
    for how in (escape, close_message):
        w = Window(dadex, read_board, out, f"roll_{how.__name__}").start()
        try:
            w.wait_for("the board", lambda b: b["round"] == 1)
            w.key("x")
            w.wait_for("the dice rolling", lambda b: b["message"] == MESSAGES["player"] and
                       b["throw_paper"] == "yellow" and b["title_blended"] == 0, 3)
            quits_at_once(w, how, "during the first throw's roll")
        finally:
            w.stop()

        w = Window(dadex, read_board, out, f"computer_{how.__name__}").start()
        try:
            into_the_computers_turn(w)
            quits_at_once(w, how, "during the computer's turn")
        finally:
            w.stop()

        w = Window(dadex, read_board, out, f"blink_{how.__name__}").start(env_extra=ones)
        try:
            into_the_winners_blink(w)
            quits_at_once(w, how, "during the winner's blink")
        finally:
            w.stop()


def keys_typed_ahead_apply_in_order(front):
    """Keys typed during the computer's turn take effect afterwards, in the order typed."""
    board = into_the_computers_turn(front)
    cursor = board["cursor"]
    # Three to the right and one back; the other order would end elsewhere.
    front.key("l", "l", "l", "j", "\r")
    seen = front.capture()
    check(seen and seen["message"] == MESSAGES["computer"],
          "the computer's turn was over before the keys were typed", front)
    want = min(cursor + 3, 5) - 1
    after = front.wait_for("the typed keys applied", lambda b: b["round"] == 2 and
                           b["message"] in (MESSAGES["change"], MESSAGES["again"]), 20)
    check(after["cursor"] == want, f"the cursor is under die {after['cursor']}, not "
          f"{want}: the keys were not applied in order", front)


def keys_during_computer(dadex, read_board, out):
    w = Window(dadex, read_board, out, "typed_ahead").start()
    try:
        keys_typed_ahead_apply_in_order(w)
        w.key("\x1b")
        w.wait_exit(3)
    finally:
        w.stop()


def clicks_ahead_apply_in_order(front):
    """Clicks made during the computer's turn are applied afterwards, in order; then a click on
    a cell hands the computer its turn again and clicks wait during it (the caller quits)."""
    first = into_the_computers_turn(front)
    # Die 2, then die 4, then Throw: after the computer's turn the cursor is under die 4
    # (the other order would leave it under die 2) and round 2's first throw is made.
    for point in (board_points.die(2), board_points.die(4), board_points.THROW):
        front.tap(*point)
    seen = front.capture()
    check(seen and seen["message"] == MESSAGES["computer"],
          "the computer's turn was over before the clicks were made", front)
    after = front.wait_for("the clicks applied", lambda b: b["round"] == 2 and
                           b["message"] in (MESSAGES["change"], MESSAGES["again"]), 20)
    check(after["cursor"] == 4, f"the cursor is under die {after['cursor']}, not 4: the "
          f"clicks were not applied in order", front)
    check(after["marks"] == [0] * 5, f"a die is marked before the throw: {after['marks']}",
          front)

    # Into the computer's turn again by a click on a cell, clicks waiting during it.
    if after["message"] == MESSAGES["again"]:
        front.tap(*board_points.MESSAGE_LINE)
        front.wait_for("the answer", lambda b: b["message"] == MESSAGES["player"], 3)
    face = next(f for f in after["dice"] if f != first["dice"][0])
    front.tap(*board_points.cell(face))
    front.wait_for("the computer's turn", lambda b: b["message"] == MESSAGES["computer"], 3)
    for die in (3, 5, 1):
        front.tap(*board_points.die(die))


def clicks_during_computer(dadex, read_board, out):
    w = Window(dadex, read_board, out, "clicked_ahead").start()
    try:
        clicks_ahead_apply_in_order(w)
        # Escape with clicks waiting: the program ends at once.
        quits_at_once(w, escape, "with clicks waiting during the computer's turn")
    finally:
        w.stop()


def window_properties(dadex, read_board, out):
    w = Window(dadex, read_board, out, "properties").start()
    try:
        w.wait_for("the board", lambda b: b["round"] == 1)
        shown = subprocess.run(["xprop", "-id", w.window, "WM_CLASS", "_NET_WM_PID"],
                               capture_output=True, text=True).stdout
        print(shown.strip())
        check('WM_CLASS(STRING) = "dadex", "Dadex"' in shown, f"WM_CLASS: {shown}")
        check(f"_NET_WM_PID(CARDINAL) = {w.process.pid}" in shown, f"_NET_WM_PID: {shown}")
        icon = subprocess.run(["xprop", "-notype", "-id", w.window, "32c", "_NET_WM_ICON"],
                              capture_output=True, text=True).stdout
        words = [int(v) for v in icon.split("=", 1)[1].replace(",", " ").split()]
        sizes = []
        while words:
            width, height = words[0], words[1]
            pixels = words[2:2 + width * height]
            check(len(pixels) == width * height, f"a {width} x {height} icon is cut short")
            check(any(p >> 24 for p in pixels), f"the {width} x {height} icon is transparent")
            sizes.append(width)
            words = words[2 + width * height:]
        print(f"icon sizes {sizes}")
        check(sizes == [16, 32, 48, 64], f"the icon comes in the sizes {sizes}")
    finally:
        w.stop()


def geometry_and_arrows(dadex, read_board, out):
    w = Window(dadex, read_board, out, "geometry").start(args=("-geometry", "384x384"))
    try:
        size = subprocess.run(["xdotool", "getwindowgeometry", w.window], capture_output=True,
                              text=True).stdout
        check("Geometry: 384x384" in size, f"the window is not 384 x 384: {size}")
        # read_board takes a 384 x 384 window only as the frame at 3 times, block by block.
        board = first_throw(w)
        cursor = board["cursor"]
        for keys, want in ((">", cursor + 1), (">>", cursor + 3), ("<", cursor + 2)):
            w.key(*keys)
            w.wait_for(f"the cursor under die {want}", lambda b, c=want: b["cursor"] == c, 3)
        w.key("\x1b")
        w.wait_exit(3)
    finally:
        w.stop()


def display_option(dadex, read_board, out):
    display = os.environ["DISPLAY"]
    w = Window(dadex, read_board, out, "display").start(args=("-display", display),
                                                        env_unset=("DISPLAY",))
    try:
        board = w.wait_for("the board", lambda b: b["round"] == 1)
        check(board["dice"] == [1] * 5, f"the dice show {board['dice']}, not five ones", w)
        print(f"-display {display} without DISPLAY: the window opened on {display}")
        w.key("\x1b")
        status = w.wait_exit(3)
        check(status == 0, f"dadex ended with status {status} after Escape, not 0")
    finally:
        w.stop()


def waiting_after_the_title(w):
    """The first throw made and the title gone: GLUT's loop sleeps until the next key."""
    first_throw(w)
    time.sleep(0.5)


def window_lost(dadex, read_board, out):
    phases = (("during the title", lambda w: w.wait_for("the board", lambda b: b["round"] == 1)),
              ("while the game waits for a key", waiting_after_the_title))
    for when, reach in phases:
        for how, line in (("windowclose", "dadex: the window was closed by another program"),
                          ("windowkill", "dadex: the connection to the X display was lost")):
            w = Window(dadex, read_board, out, how).start()
            try:
                reach(w)
                xdotool(how, w.window)
                sent = time.monotonic()
                try:
                    status = w.process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    raise Failure(f"{how} {when}: the program still runs 5 s later")
                taken = time.monotonic() - sent
                w.stderr.close()
                said = open(w.stderr_path).read()
                print(f"{how} {when}: status {status} after {taken * 1000:.0f} ms, said "
                      f"{said.strip()!r}")
                check(status == 1, f"{how} {when}: status {status}, not 1")
                check(said == line + "\n", f"{how} {when}: said {said!r}, not the one line "
                      f"{line!r}")
                check(taken <= WINDOW_LOST_BOUND, f"{how} {when}: took {taken * 1000:.0f} ms")
            finally:
                w.stop()


def largest_window(dadex, read_board, out):
    w = Window(dadex, read_board, out, "largest").start()
    try:
        first_throw(w)
        before = w.capture()
        xdotool("windowsize", "--sync", w.window, str(LARGEST), str(LARGEST))
        # The program gives the window back at its next repaint; a loaded machine takes longer.
        deadline = time.monotonic() + 10
        while True:
            size = xdotool("getwindowgeometry", w.window).stdout.strip()
            given = re.search(r"Geometry: (\d+)x(\d+)", size)
            given_back = given and max(int(v) for v in given.groups()) <= LARGEST_DRAWN
            if given_back or w.process.poll() is not None or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        check(w.process.poll() is None, f"the program died at {LARGEST} x {LARGEST} "
              f"(status {w.process.returncode})")
        print(f"after asking for {LARGEST} x {LARGEST}: {size}")
        check(given_back,
              f"the window was not given back at most {LARGEST_DRAWN} x {LARGEST_DRAWN}: {size}")
        xdotool("windowsize", "--sync", w.window, "128", "128")
        w.wait_for("the same board at 128 x 128", lambda b: b == before, 5)
        w.key("\x1b")
        w.wait_exit(3)
    finally:
        w.stop()


SCENARIOS = {f.__name__: f for f in (starts_without_noreset, quit_during_pauses,
                                     keys_during_computer, clicks_during_computer,
                                     window_properties, geometry_and_arrows, display_option,
                                     window_lost, largest_window)}
