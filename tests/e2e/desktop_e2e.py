"""Scenarios of the program meeting the desktop, in its real window (run by run_e2e.sh).

starts_without_noreset  30 starts in a row under an X server that resets when its last
                        client leaves: every one opens the window
quit_during_pauses      Escape and the close message end the program with status 0 at once
                        during a first throw's roll, the computer's turn and the winner's blink
keys_during_computer    keys typed during the computer's turn are applied afterwards, in order
clicks_during_computer  clicks made during the computer's turn are applied afterwards, in
                        order; Escape with clicks waiting still ends the program at once
clicks_before_a_resize  a click made during a pause is taken at the size the window had then,
                        whatever size the window is given before the pause is over: Throw
                        clicked during the computer's turn in a 384 x 384 window made 256 x 256
                        still throws; a click on the black margin of a 420 x 420 window at the
                        title, made 384 x 384, does not start a game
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
from dadex_window import MESSAGES, RESULTS, WAIT_LIMIT, Failure, Window

# Escape or the close message ends the program at once: within half a second of reaching
# it, in the scenarios that time it (they run with nothing else of the suite beside them).
QUIT_BOUND = 0.5
STARTS = 30
# The states of a listening and of a connected socket in the kernel's table of local sockets.
LISTENING = "01"
CONNECTED = "03"
# A window destroyed by another program ends the program within about a second: the program
# asks about its window every half second, and a question already on its way when the window
# goes is answered as if it were still there, so the next one tells; the rest is for the
# machine's load.
WINDOW_LOST_BOUND = 1.5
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
    """Quits the held program by `how` (the quit waits for it), lets it go on and times how
    long it takes to end."""
    how(window)
    window.release()
    ends_at_once(window, time.monotonic(), f"{how.__name__} {when}")


def ends_at_once(window, sent, what):
    """The program ends with status 0 within the bound of `sent`, when the quit was sent."""
    try:
        status = window.process.wait(timeout=WAIT_LIMIT)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what}: the program still runs {WAIT_LIMIT:.0f} s later")
    taken = time.monotonic() - sent
    print(f"{what}: status {status} after {taken * 1000:.0f} ms")
    check(status == 0, f"{what}: status {status}, not 0")
    check(taken <= QUIT_BOUND, f"{what}: took {taken * 1000:.0f} ms")


def first_throw(w):
    w.wait_for("the board", lambda b: b["round"] == 1)
    w.key("x")
    return w.wait_for("the first throw's end", lambda b: b["message"] in (
        MESSAGES["change"], MESSAGES["again"], MESSAGES["dormida"]))


def computers_turn_over(board):
    return board["round"] >= 2 or board["message"] in RESULTS or \
        board["message"] == MESSAGES["dormida"]


def into_the_computers_turn(w):
    """Ends the human's first turn with the face of the first die: the computer plays. The
    program is held during the computer's turn (the caller lets it go on), so that whatever
    is typed or clicked now surely arrives during it."""
    board = first_throw(w)
    check(board["message"] == MESSAGES["change"], f"an unusual first throw: {board}", w)
    w.key(str(board["dice"][0]))
    w.hold_when("the computer's turn", lambda b: b["message"] == MESSAGES["computer"],
                computers_turn_over)
    return board


def into_the_winners_blink(w):
    """For a program started with every die showing one (env_extra=ones): the first throw is
    a Dormida and the winner's name blinks. The program is held in the blink (the caller
    lets it go on)."""
    w.wait_for("the board", lambda b: b["round"] == 1)
    w.key("x")
    w.hold_when("the Dormida's blink", lambda b: b["message"] == MESSAGES["dormida"] and
                b["marked_side"] == 0, lambda b: False)


def into_the_first_roll(w):
    """The first key and the program held while the dice of the first throw roll (the caller
    lets it go on): the title gone, "Throw" still on yellow, the throw not yet settled."""
    w.wait_for("the board", lambda b: b["round"] == 1)
    w.key("x")
    w.hold_when("the dice rolling", lambda b: b["message"] == MESSAGES["player"] and
                b["throw_paper"] == "yellow" and b["title_blended"] == 0,
                lambda b: b["message"] in (MESSAGES["change"], MESSAGES["again"],
                                           MESSAGES["dormida"]))


# ---- scenarios ---------------------------------------------------------------------------

def socket_inodes(pid):
    """The inodes of the local sockets the process holds (none once it has gone)."""
    inodes = set()
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
            if target.startswith("socket:["):
                inodes.add(target[len("socket:["):-1])
    except OSError:
        pass
    return inodes


def local_sockets_in(state):
    """The inodes of the machine's local sockets in that state, from the kernel's table."""
    with open("/proc/net/unix") as table:
        next(table)
        return {fields[6] for fields in (line.split() for line in table) if fields[5] == state}


def holds_a_connection(pid):
    """Whether the process holds a connected local socket (its X connection), seen from the
    kernel's tables, without a client of the X server of our own."""
    return bool(socket_inodes(pid) & local_sockets_in(CONNECTED))


def wait_until_server_has_no_client(what):
    """Waits until the X server holds no connection but the ones it listens on: the last
    client's going has been worked off, and with it the reset it starts. A client that
    connects before that is taken in with the reset and closed by it."""
    server = int(os.environ["XVFB_PID"])
    deadline = time.monotonic() + WAIT_LIMIT
    while socket_inodes(server) - local_sockets_in(LISTENING):
        check(time.monotonic() < deadline, f"{what}: the X server still has a client "
              f"{WAIT_LIMIT:.0f} s later")
        time.sleep(0.01)


def starts_without_noreset(dadex, read_board, out):
    wait_until_server_has_no_client("before the first start")
    for start in range(1, STARTS + 1):
        w = Window(dadex, read_board, out, "start")
        w.stderr = open(os.path.join(out, "start_stderr.txt"), "w")
        w.process = subprocess.Popen([dadex], stdout=subprocess.DEVNULL, stderr=w.stderr)
        try:
            # No client of this test may come and go before the program holds its own
            # connection: that would reset the server under it.
            deadline = time.monotonic() + WAIT_LIMIT
            while w.process.poll() is None and not holds_a_connection(w.process.pid):
                check(time.monotonic() < deadline, f"start {start}: no connection to the X "
                      f"server within {WAIT_LIMIT:.0f} s")
                time.sleep(0.01)
            while w.process.poll() is None:
                found = xdotool("search", "--pid", str(w.process.pid), "--name", "^openGL$")
                if found.stdout.split():
                    break
                check(time.monotonic() < deadline, f"start {start}: no window titled openGL")
                time.sleep(0.05)
            if w.process.poll() is not None:
                w.stderr.close()
                said = open(os.path.join(out, "start_stderr.txt")).read().strip()
                raise Failure(f"start {start}: dadex ended with status {w.process.returncode}: "
                              f"{said}")
        finally:
            w.stop()
        # The server resets once the program has gone; the next start comes after that.
        wait_until_server_has_no_client(f"after start {start}")
    print(f"{STARTS} starts opened the window")


def quit_during_pauses(dadex, read_board, out):
    ones = {"LD_PRELOAD": os.environ["DADEX_RAND_ONES"]}
    for how in (escape, close_message):
        w = Window(dadex, read_board, out, f"roll_{how.__name__}").start()
        try:
            into_the_first_roll(w)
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
    seen = front.still_capture()
    check(seen and seen["message"] == MESSAGES["computer"],
          "the computer's turn was over before the keys were typed", front)
    front.release()
    want = min(cursor + 3, 5) - 1
    after = front.wait_for("the typed keys applied", lambda b: b["round"] == 2 and
                           b["message"] in (MESSAGES["change"], MESSAGES["again"]))
    check(after["cursor"] == want, f"the cursor is under die {after['cursor']}, not "
          f"{want}: the keys were not applied in order", front)


def keys_during_computer(dadex, read_board, out):
    w = Window(dadex, read_board, out, "typed_ahead").start()
    try:
        keys_typed_ahead_apply_in_order(w)
        w.key("\x1b")
        w.wait_exit(WAIT_LIMIT)
    finally:
        w.stop()


def clicks_ahead_apply_in_order(front):
    """Clicks made during the computer's turn are applied afterwards, in order; then a click on
    a cell hands the computer its turn again and clicks wait during it, the program held (the
    caller quits)."""
    first = into_the_computers_turn(front)
    # Die 2, then die 4, then Throw: after the computer's turn the cursor is under die 4
    # (the other order would leave it under die 2) and round 2's first throw is made.
    for point in (board_points.die(2), board_points.die(4), board_points.THROW):
        front.tap(*point)
    seen = front.still_capture()
    check(seen and seen["message"] == MESSAGES["computer"],
          "the computer's turn was over before the clicks were made", front)
    front.release()
    after = front.wait_for("the clicks applied", lambda b: b["round"] == 2 and
                           b["message"] in (MESSAGES["change"], MESSAGES["again"]))
    check(after["cursor"] == 4, f"the cursor is under die {after['cursor']}, not 4: the "
          f"clicks were not applied in order", front)
    check(after["marks"] == [0] * 5, f"a die is marked before the throw: {after['marks']}",
          front)

    # Into the computer's turn again by a click on a cell, clicks waiting during it.
    if after["message"] == MESSAGES["again"]:
        front.tap(*board_points.MESSAGE_LINE)
        front.wait_for("the answer", lambda b: b["message"] == MESSAGES["player"])
    face = next(f for f in after["dice"] if f != first["dice"][0])
    front.tap(*board_points.cell(face))
    front.hold_when("the computer's turn", lambda b: b["message"] == MESSAGES["computer"],
                    lambda b: b["round"] >= 3 or b["message"] in RESULTS)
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


# The first throw's end, as the board shows it.
FIRST_THROW = (MESSAGES["change"], MESSAGES["again"], MESSAGES["dormida"])
# A window at 3 times, then one at 2 times: the word Throw at 3 times lies below the picture
# at 2 times.
BEFORE_RESIZE = 384
AFTER_RESIZE = 256
# A window with a black margin at 3 times (18 pixels each side), and a pixel of that margin
# which, in a window of 384 x 384, shows the board at the title.
WITH_MARGIN = 420
IN_THE_MARGIN = (8, 200)


def throw_before_a_resize(w):
    """Throw clicked during the computer's turn, then the window made smaller in the same
    turn: the throw is made once the turn is over."""
    into_the_computers_turn(w)
    w.tap(*board_points.THROW)
    seen = w.still_capture()
    check(seen and seen["message"] == MESSAGES["computer"],
          "the computer's turn was over before Throw was clicked", w)
    w.resize(AFTER_RESIZE, AFTER_RESIZE)
    w.release()
    w.wait_for("round 2's first throw, made by the click on Throw before the resize",
               lambda b: b["round"] == 2 and b["message"] in FIRST_THROW)


def title_steps_on(w, steps=2):
    """The title takes `steps` more steps (the program has gone through its queue between
    them), or is gone; returns the last board read."""
    board = w.wait_for("the board", lambda b: b["round"] == 1)
    for _ in range(steps):
        last = board["title_sum"]
        board = w.wait_for("a step of the title, or its end",
                           lambda b: b["title_sum"] != last or b["title_blended"] == 0)
    return board


def margin_click_before_a_resize(w):
    """A click on the black margin at the title, then the window made the size of the picture:
    the click meant nothing, and the title goes on."""
    w.hold()
    w.click_at(*IN_THE_MARGIN)
    w.resize(BEFORE_RESIZE, BEFORE_RESIZE)
    w.release()
    board = title_steps_on(w)
    check(board["title_blended"] > 0 and board["throw_paper"] == "yellow" and
          board["dice"] == [1] * 5, f"the click on the margin started a game: the title is "
          f"gone, the dice show {board['dice']}", w)


def clicks_before_a_resize(dadex, read_board, out):
    size = f"{BEFORE_RESIZE}x{BEFORE_RESIZE}"
    w = Window(dadex, read_board, out, "throw_resized").start(args=("-geometry", size))
    try:
        throw_before_a_resize(w)
    finally:
        w.stop()

    size = f"{WITH_MARGIN}x{WITH_MARGIN}"
    w = Window(dadex, read_board, out, "margin_resized").start(args=("-geometry", size))
    try:
        margin_click_before_a_resize(w)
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
            w.wait_for(f"the cursor under die {want}", lambda b, c=want: b["cursor"] == c)
        w.key("\x1b")
        w.wait_exit(WAIT_LIMIT)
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
        status = w.wait_exit(WAIT_LIMIT)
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
                    status = w.process.wait(timeout=WAIT_LIMIT)
                except subprocess.TimeoutExpired:
                    raise Failure(f"{how} {when}: the program still runs {WAIT_LIMIT:.0f} s "
                                  f"later")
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
        # The program gives the window back at its next repaint.
        deadline = time.monotonic() + WAIT_LIMIT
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
        w.wait_for("the same board at 128 x 128", lambda b: b == before)
        w.key("\x1b")
        w.wait_exit(WAIT_LIMIT)
    finally:
        w.stop()


SCENARIOS = {f.__name__: f for f in (starts_without_noreset, quit_during_pauses,
                                     keys_during_computer, clicks_during_computer,
                                     clicks_before_a_resize, window_properties,
                                     geometry_and_arrows, display_option, window_lost,
                                     largest_window)}
