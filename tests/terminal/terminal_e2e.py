#!/usr/bin/env python3
"""Scenarios of dadex-term in a real terminal emulator: a pane of a private tmux server,
140 x 70 unless said otherwise, read back with its colours. Those that time the program
(title_and_escape, quit_during_pauses, signals, clicks_during_computer) run with nothing
else of the suite beside them.

    terminal_e2e.py SCENARIO DADEX_TERM READ_BOARD OUTPUT_DIR

title_and_escape        the unstarted board, centred, with the title fading in half a second
                        a step; Escape during the title's pause quits within the bound and
                        the terminal is as before: stty -a, the shell's screen, the cursor,
                        mouse reporting off
first_throw_and_cursor  the first key throws at once; J, L and the arrows in both of their
                        forms move the cursor, Space marks; Ctrl+C quits, the terminal as before
whole_game              a whole game by keys, every entered cell and both totals checked
                        against the dice shown; keys typed during the winner's blink dropped
quit_during_pauses      Escape and Ctrl+C quit within the bound during a roll, the computer's
                        turn and the winner's blink, also behind keys typed ahead (the
                        program held in the pause while they are typed, so that they
                        surely arrive during it)
keys_during_computer    keys typed during the computer's turn are applied afterwards, in order
typed_ahead_bounded     of 2000 keys and more typed during the computer's turn only the first 16
                        are kept and applied afterwards
signals                 SIGTERM and SIGHUP give the terminal back and end the program by the
                        signal; a pane closed under it, with or without SIGHUP, ends it
ending_signals          every other signal that ends a program by default (the user's, the
                        timers', SIGPIPE, the limits, SIGTRAP, SIGSYS, SIGIO, SIGPWR,
                        SIGSTKFLT, the real-time ones) gives the terminal back and ends it by
                        the signal
stop_and_continue       stopped by SIGSTOP, the terminal set back to the shell's ways
                        meanwhile, then SIGCONT: the keys raw again, the game's screen and the
                        whole board back, and Escape quits
too_small_and_back      a terminal made too small shows one centred line and the game goes on
                        underneath; large again, the board comes back, centred anew
colour_fall_back        without COLORTERM the board is drawn in the 256-colour cube and still
                        reads as the board
refused_terminals       TERM=dumb, empty or unset, or a locale whose character set is not
                        UTF-8: one line on standard error, status 1, the terminal untouched
clicks                  clicks of the mouse on the board: one starts the game, on a die it
                        marks the die, on "Throw" it throws, on a cell of the sheet it enters
                        the throw there; off the board, the right button and the wheel nothing
clicks_during_computer  clicks made during the computer's turn are applied afterwards, in
                        order; Escape with clicks waiting quits at once
whole_game_by_clicks    a whole game by clicks alone, checked cell by cell; clicks during the
                        winner's blink dropped
"""

import os
import re
import signal
import subprocess
import sys
import time

from dadex_terminal import WAIT_LIMIT, Terminal, outside_board_is_blank

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import board_points  # noqa: E402
from dadex_e2e import (check, first_key_throws, keys_during_the_blink_leave_the_result,  # noqa: E402
                       play_whole_game, play_whole_game_by_taps, title_fades_in, unstarted_board)
import dadex_rules as rules  # noqa: E402
from dadex_window import MESSAGES, Failure, run_scenario  # noqa: E402
from desktop_e2e import (QUIT_BOUND, clicks_ahead_apply_in_order, first_throw,  # noqa: E402
                         into_the_computers_turn, into_the_first_roll, into_the_winners_blink,
                         keys_typed_ahead_apply_in_order)

SHELL_LINE = "the shell before dadex-term"


def settings(stty):
    """stty -a without the terminal's size, which a test may change."""
    return re.sub(r"rows \d+; columns \d+;", "", stty)


def terminal_given_back(t, how):
    """The terminal as the shell had it: its settings, its screen, the cursor shown, mouse
    reporting off."""
    check(settings(t.stty("after")) == settings(t.stty("before")),
          f"{how}: stty -a differs:\n{t.stty('before')}\n---\n{t.stty('after')}")
    lines = t.text().rstrip("\n").split("\n")
    check(lines == [SHELL_LINE], f"{how}: the shell's screen shows {lines[:5]}")
    state = t.pane("#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}")
    check(state == "0 1 0 0", f"{how}: alternate screen, cursor, mouse, SGR mouse: {state}")


def quits(t, keys, when, status=0):
    """The keys end the program with the status, and the terminal is given back."""
    t.key(*keys)
    got = t.wait_exit(WAIT_LIMIT)
    print(f"{keys!r} {when}: status {got}")
    check(got == status, f"{keys!r} {when}: status {got}, not {status}")
    terminal_given_back(t, f"{keys!r} {when}")


def quits_at_once(t, keys, when, status=0):
    """The keys, typed while the program is held, end it within the bound of letting it go
    on, and the terminal is given back. Timed."""
    t.key(*keys)
    t.release()
    sent = time.monotonic()
    while t.running() and time.monotonic() - sent < WAIT_LIMIT:
        time.sleep(0.002)
    taken = time.monotonic() - sent
    got = t.wait_exit(WAIT_LIMIT)
    print(f"{keys!r} {when}: status {got} after {taken * 1000:.0f} ms")
    check(got == status, f"{keys!r} {when}: status {got}, not {status}")
    check(taken <= QUIT_BOUND, f"{keys!r} {when}: took {taken * 1000:.0f} ms")
    terminal_given_back(t, f"{keys!r} {when}")


def unstarted_centred_board(t, board):
    unstarted_board(t, board)
    blank = outside_board_is_blank(t.cells(), t.columns, t.rows)
    check(blank is None, f"the board is not alone and centred: {blank}", t)


# ---- scenarios ---------------------------------------------------------------------------

def title_and_escape(program, read_board, out):
    with Terminal(program, read_board, out, "title").start() as t:
        board = t.wait_for("the board", lambda b: b["round"] == 1)
        unstarted_centred_board(t, board)
        title_fades_in(t, board)
        t.hold()
        quits_at_once(t, ["\x1b"], "during the title")


def first_throw_and_cursor(program, read_board, out):
    with Terminal(program, read_board, out, "first").start() as t:
        t.wait_for("the title", lambda b: b["title_blended"] > 0)
        board = first_key_throws(t)
        check(board["marked_side"] == 1, "Player is not marked as the side to move", t)
        for keys, cursor in ((["l"], 2), (["L", "right"], 4), (["app_right"], 5),
                             (["app_left"], 4), (["J", "left", "j"], 1), (["left"], 1),
                             (["l", "app_right", "j"], 2)):
            t.key(*keys)
            t.wait_for(f"the cursor under die {cursor} after {keys}",
                       lambda b, c=cursor: b["cursor"] == c)
        t.key(" ")
        t.wait_for("the mark under die 2",
                   lambda b: b["marks"] == [0, 1, 0, 0, 0] and b["throw_paper"] == "yellow")
        quits(t, ["ctrl_c"], "in play")


def whole_game(program, read_board, out):
    with Terminal(program, read_board, out, "game").start() as t:
        t.wait_for("the title", lambda b: b["title_blended"] > 0)
        result, board = play_whole_game(t)
        t.keep("result")
        if result != MESSAGES["dormida"]:
            keys_during_the_blink_leave_the_result(t, board)
        quits(t, ["\x1b"], "after the game")


def quit_during_pauses(program, read_board, out):
    # Under AddressSanitizer a preloaded library comes before its runtime; that is allowed here.
    ones = {"LD_PRELOAD": os.environ["DADEX_RAND_ONES"],
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
    for name, keys in (("escape", ["\x1b"]), ("ctrl_c", ["ctrl_c"])):
        with Terminal(program, read_board, out, f"roll_{name}").start() as t:
            into_the_first_roll(t)
            quits_at_once(t, keys, "during the first throw's roll")

        with Terminal(program, read_board, out, f"computer_{name}").start() as t:
            into_the_computers_turn(t)
            quits_at_once(t, ["l", "l", "\r", *keys], "behind keys typed during the computer's turn")

        with Terminal(program, read_board, out, f"blink_{name}").start(env_extra=ones) as t:
            into_the_winners_blink(t)
            quits_at_once(t, ["x", *keys], "during the winner's blink")


def keys_during_computer(program, read_board, out):
    with Terminal(program, read_board, out, "typed_ahead").start() as t:
        keys_typed_ahead_apply_in_order(t)
        quits(t, ["\x1b"], "after the computer's turn")


# TerminalEventManager::MOST_WAITING: how many keys and clicks wait at most.
MOST_WAITING = 16


def typed_ahead_bounded(program, read_board, out):
    with Terminal(program, read_board, out, "bounded").start() as t:
        cursor = into_the_computers_turn(t)["cursor"]
        # As many as wait: keys of no meaning, and Enter last, which throws once the computer
        # has played; then far more that would move the cursor, all dropped.
        move = "l" if cursor < 5 else "j"
        t.key(*["x"] * (MOST_WAITING - 1), "\r")
        for _ in range(20):
            t.key(*[move] * 100)
        seen = t.still_capture()
        check(seen and seen["message"] == MESSAGES["computer"],
              "the computer's turn was over before the keys were typed", t)
        t.release()
        after = t.wait_for("round 2's first throw", lambda b: b["round"] == 2 and
                           b["message"] in (MESSAGES["change"], MESSAGES["again"]))
        check(after["cursor"] == cursor, f"the cursor is under die {after['cursor']}, not "
              f"{cursor}: keys beyond the first {MOST_WAITING} were kept", t)
        quits(t, ["\x1b"], "after the keys typed ahead")


def ended_within(t, bound, how):
    start = time.monotonic()
    while t.running() and time.monotonic() - start < WAIT_LIMIT:
        time.sleep(0.005)
    taken = time.monotonic() - start
    print(f"{how}: ended after {taken * 1000:.0f} ms")
    check(not t.running(), f"{how}: dadex-term still runs {WAIT_LIMIT:.0f} s later")
    check(taken <= bound, f"{how}: took {taken * 1000:.0f} ms")


def signals(program, read_board, out):
    for sig in (signal.SIGTERM, signal.SIGHUP):
        with Terminal(program, read_board, out, f"signal_{sig.name}").start() as t:
            into_the_computers_turn(t)
            os.kill(t.pid, sig)  # it waits until the program goes on
            t.release()
            ended_within(t, QUIT_BOUND, sig.name)
            status = t.wait_exit(WAIT_LIMIT)
            check(status == 128 + sig, f"{sig.name}: status {status}, not {128 + sig}")
            terminal_given_back(t, sig.name)

    # The terminal itself goes away: the pane is closed under the program (its line hangs
    # up), once as usual and once with SIGHUP ignored, where only the lost terminal tells.
    for ignore in (False, True):
        how = "the pane closed" + (" with SIGHUP ignored" if ignore else "")
        extra = {"DADEX_IGNORE_HANGUP": "1"} if ignore else {}
        name = "lost_nohup" if ignore else "lost"
        with Terminal(program, read_board, out, name).start(env_extra=extra) as t:
            t.wait_for("the board", lambda b: b["round"] == 1)
            t.tmux("kill-pane", "-t", "game")
            ended_within(t, 1.0, how)
            if ignore:  # the pane's shell lives on to tell the status: the lost terminal's
                status = t.wait_exit(WAIT_LIMIT)
                check(status == 1, f"{how}: status {status}, not 1")


# Every other signal whose default is to end a program, as `timeout -s USR1` or `ulimit -t`
# would send them, and the first and the last of the real-time ones.
ENDING_SIGNALS = [getattr(signal, name) for name in (
    "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGPIPE", "SIGXCPU", "SIGXFSZ", "SIGVTALRM", "SIGPROF",
    "SIGTRAP", "SIGSYS", "SIGIO", "SIGPWR", "SIGSTKFLT", "SIGINT", "SIGQUIT", "SIGABRT")
    if hasattr(signal, name)] + [signal.SIGRTMIN, signal.SIGRTMAX]


def ending_signals(program, read_board, out):
    for sig in ENDING_SIGNALS:
        name = signal.Signals(sig).name
        with Terminal(program, read_board, out, f"ending_{name}").start() as t:
            t.wait_for("the board", lambda b: b["round"] == 1)
            os.kill(t.pid, sig)
            status = t.wait_exit(WAIT_LIMIT)
            print(f"{name}: status {status}")
            check(status == 128 + sig, f"{name}: status {status}, not {128 + sig}")
            terminal_given_back(t, name)


# What a shell does to the terminal while a job of its own is stopped, and a player in it may:
# its ordinary settings, the main screen, the cursor, no mouse reports.
SHELL_WAYS = b"\x1b[?1049l\x1b[?25h\x1b[?1000l\x1b[?1006l"


def stop_and_continue(program, read_board, out):
    with Terminal(program, read_board, out, "stopped").start() as t:
        board = first_throw(t)
        tty = t.pane("#{pane_tty}")
        t.hold()  # SIGSTOP, which the program cannot catch
        subprocess.run(["stty", "-F", tty, "sane"], check=True)
        with open(tty, "wb", buffering=0) as terminal:
            terminal.write(SHELL_WAYS)
        t.release()  # SIGCONT, as fg would send
        deadline = time.monotonic() + WAIT_LIMIT
        while " -icanon " not in f" {raw_settings(tty)} ":
            check(time.monotonic() < deadline, f"the keys are not raw again within "
                  f"{WAIT_LIMIT:.0f} s: {raw_settings(tty)}")
            time.sleep(0.02)
        again = t.wait_for("the whole board again", lambda b: b["dice"] == board["dice"])
        check(again["cursor"] == board["cursor"], f"the cursor moved: {again}", t)
        blank = outside_board_is_blank(t.cells(), t.columns, t.rows)
        check(blank is None, f"after the continue: {blank}", t)
        state = t.pane("#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}")
        check(state == "1 0 1 1", f"alternate screen, cursor, mouse, SGR mouse: {state}")
        t.key("l")
        t.wait_for("a key after the continue", lambda b: b["cursor"] == board["cursor"] + 1)
        quits(t, ["\x1b"], "after a stop and a continue")


def raw_settings(tty):
    return subprocess.run(["stty", "-F", tty, "-a"], capture_output=True, text=True).stdout


def too_small_and_back(program, read_board, out):
    with Terminal(program, read_board, out, "small").start() as t:
        board = first_throw(t)
        t.resize(100, 40)
        want = "enlarge the terminal to 128 x 64; it is 100 x 40"
        deadline = time.monotonic() + WAIT_LIMIT
        while time.monotonic() < deadline:
            lines = t.text().rstrip("\n").split("\n")
            if [line.strip() for line in lines if line.strip()] == [want]:
                break
            time.sleep(0.02)
        else:
            raise Failure(f"a terminal of 100 x 40 shows {lines} (screen left in {t.keep('small')})")
        row = next(i for i, line in enumerate(lines) if line.strip())
        column = lines[row].index(want)
        check((row, column) == (20, (100 - len(want)) // 2),
              f"the line is at row {row}, column {column}, not centred")

        t.key("l")  # the game goes on underneath
        time.sleep(0.3)
        t.resize(140, 70)
        back = t.wait_for("the board again", lambda b: b["cursor"] == board["cursor"] + 1)
        check(back["dice"] == board["dice"], f"the dice changed: {back['dice']}", t)
        blank = outside_board_is_blank(t.cells(), t.columns, t.rows)
        check(blank is None, f"after the resize: {blank}", t)

        t.resize(131, 67)  # just large enough, the board one cell in from the edges
        t.key("j")
        t.wait_for("the board centred anew", lambda b: b["cursor"] == board["cursor"])
        blank = outside_board_is_blank(t.cells(), t.columns, t.rows)
        check(blank is None, f"at 131 x 67: {blank}", t)
        quits(t, ["\x1b"], "after the resizes")


def colour_fall_back(program, read_board, out):
    with Terminal(program, read_board, out, "cube", colorterm=None).start() as t:
        board = t.wait_for("the board", lambda b: b["round"] == 1)
        unstarted_centred_board(t, board)
        shown = t.tmux("capture-pane", "-p", "-e", "-t", "game")
        check("38;2;" not in shown and "48;2;" not in shown and "48;5;" in shown,
              "the board is not drawn in the 256-colour cube", t)
        first_key_throws(t)
        quits(t, ["\x1b"], "in the 256-colour cube")


# Terminals the board cannot be drawn in: TERM says it is dumb or nothing, or the locale's
# character set is not UTF-8.
REFUSED_TERMINALS = [
    ("TERM=dumb", {"TERM": "dumb"}, (), "TERM=dumb"),
    ("TERM empty", {"TERM": ""}, (), "TERM, which names the terminal, is not set"),
    ("TERM unset", {}, ("TERM",), "TERM, which names the terminal, is not set"),
    ("LC_ALL=C", {"LC_ALL": "C"}, (), "character set is ANSI_X3.4-1968"),
    ("LANG=C, no LC_ALL", {"LANG": "C"}, ("LC_ALL", "LC_CTYPE"), "character set is ANSI_X3.4-1968"),
]
LATIN_1 = "en_US.ISO-8859-1"


def refused_terminals(program, read_board, out):
    cases = list(REFUSED_TERMINALS)
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "en_US.iso88591" in locales:
        cases.append(("a Latin-1 locale", {"LC_ALL": LATIN_1}, (), "character set is ISO-8859-1"))
    else:
        print(f"{LATIN_1} is not installed here: the Latin-1 case is left out")
    for number, (how, extra, unset, found) in enumerate(cases):
        with Terminal(program, read_board, out, f"refused_{number}").start(
                env_extra=extra, env_unset=unset) as t:
            deadline = time.monotonic() + WAIT_LIMIT
            while t.status() is None:
                check(t.capture() is None, f"{how}: the board is drawn", t)
                check(time.monotonic() < deadline, f"{how}: dadex-term still runs")
                time.sleep(0.02)
            lines = t.stderr().splitlines()
            print(f"{how}: status {t.status()}, {lines}")
            check(t.status() == 1, f"{how}: status {t.status()}, not 1")
            check(len(lines) == 1 and lines[0].startswith(
                "dadex-term: needs a terminal that shows colours and UTF-8") and found in lines[0],
                f"{how}: said {lines}")
            terminal_given_back(t, how)


def board_unchanged(t, before, what):
    time.sleep(0.3)
    check(t.capture() == before, f"{what} changed the board", t)


def clicks(program, read_board, out):
    with Terminal(program, read_board, out, "clicks").start() as t:
        t.wait_for("the title", lambda b: b["title_blended"] > 0)
        t.tap(*board_points.TITLE)  # a click starts the game, as any key does
        board = t.wait_for("the first throw", lambda b: b["message"] in (
            MESSAGES["change"], MESSAGES["again"], MESSAGES["dormida"]))
        check(board["message"] == MESSAGES["change"], f"an unusual first throw: {board}", t)
        t.tap(*board_points.die(3))
        t.wait_for("die 3 marked, the cursor under it", lambda b: b["marks"] == [0, 0, 1, 0, 0] and
                   b["cursor"] == 3)
        t.tap(*board_points.die(3))
        t.wait_for("the mark taken back", lambda b: b["marks"] == [0] * 5)
        t.tap(*board_points.die(2))
        t.tap(*board_points.die(5))
        marked = t.wait_for("dice 2 and 5 marked", lambda b: b["marks"] == [0, 1, 0, 0, 1] and
                            b["cursor"] == 5)

        # Off the board: the terminal's corner, the column left of the board beside a die,
        # the row under the board; and a right click and the wheel on "Throw".
        left, top = t.origin()
        row = top + board_points.die(1)[1] // 2 + 1
        t.send(f"\x1b[<0;1;1M\x1b[<0;{left};{row}M\x1b[<0;{left + 1};{top + 65}M".encode())
        column, row = left + board_points.THROW[0] + 1, top + board_points.THROW[1] // 2 + 1
        t.send(f"\x1b[<2;{column};{row}M\x1b[<64;{column};{row}M".encode())
        board_unchanged(t, marked, "clicks off the board, the right button or the wheel")

        t.tap(*board_points.THROW)
        thrown = t.wait_for("the second throw", lambda b: b["message"] == MESSAGES["turn"])
        options, crossed = rules.second_throw(thrown["dice"], set(range(1, 12)), 0)
        category, points = max(options.items(), key=lambda kv: (kv[1], -kv[0]))
        t.tap(*board_points.cell(category))
        want = " 0" if crossed else f"{points:2d}"
        after = t.wait_for(f"{rules.NAMES[category]} entered", lambda b: b["cells"][0][
            category - 1]["text"] == want and b["round"] == 2 and
            b["message"] == MESSAGES["player"])
        check(after["totals"][0] == points, f"the Player's total shows {after['totals'][0]}", t)
        quits(t, ["\x1b"], "after the clicks")


def clicks_during_computer(program, read_board, out):
    with Terminal(program, read_board, out, "clicked_ahead").start() as t:
        clicks_ahead_apply_in_order(t)
        quits_at_once(t, ["\x1b"], "with clicks waiting during the computer's turn")


def whole_game_by_clicks(program, read_board, out):
    with Terminal(program, read_board, out, "game_by_clicks").start() as t:
        play_whole_game_by_taps(t, blink=True)
        quits(t, ["\x1b"], "after the game by clicks")


SCENARIOS = {f.__name__: f for f in (title_and_escape, first_throw_and_cursor, whole_game,
                                     quit_during_pauses, keys_during_computer, signals,
                                     typed_ahead_bounded, ending_signals, stop_and_continue,
                                     too_small_and_back, colour_fall_back, refused_terminals,
                                     clicks, clicks_during_computer, whole_game_by_clicks)}

if __name__ == "__main__":
    scenario, program, read_board, out = sys.argv[1:5]
    run_scenario(SCENARIOS[scenario], program, read_board, out)
