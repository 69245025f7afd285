#!/usr/bin/env python3
"""Scenarios of the real program in its window (run by run_e2e.sh under a private Xvfb);
those of the program meeting the desktop are in desktop_e2e.py, those of quitting against a
busy or unusual desktop in quit_e2e.py, those of the command line in command_line_e2e.py.

    dadex_e2e.py SCENARIO DADEX READ_BOARD OUTPUT_DIR

title_and_escape        the unstarted board with the title fading in, half a second a step;
                        Escape during the title ends the program with status 0
first_throw_and_cursor  the first key takes the title away and throws at once; J and L
                        move the cursor, Space marks; Escape during play ends with 0
whole_game              a whole game by keys, from the first key to the result, every
                        chosen cell and both totals checked against the dice shown; keys
                        typed during the winner's blink leave the final board
whole_game_by_clicks    the same game by clicks alone on the board, checked the same way;
                        clicks made during the winner's blink leave the final board
whole_game_by_clicks_3x the same in a 384 x 384 window, the board at three times
"""

import statistics
import sys
import time

import board_points
import dadex_rules as rules
import command_line_e2e
import desktop_e2e
import quit_e2e
from dadex_window import MESSAGES, RESULTS, WAIT_LIMIT, Failure, Missed, Window, run_scenario

CYAN = "cyan"


def check(condition, what, window=None):
    if not condition:
        where = f" (frame left in {window.keep('failure')})" if window else ""
        raise Failure(what + where)


def expect_exit_zero(window):
    status = window.wait_exit(WAIT_LIMIT)
    check(status == 0, f"dadex ended with status {status} after Escape, not 0")


# ---- scenarios ---------------------------------------------------------------------------

def unstarted_board(front, board):
    """Outside the title rectangle the board is that of an unstarted game."""
    check(board["dice"] == [1] * 5, f"the dice show {board['dice']}, not five ones", front)
    check(board["label"] == "1st ", f"the label reads {board['label']!r}", front)
    check(board["throw_paper"] == "yellow", "Throw is not on yellow", front)
    check(board["totals"] == [0, 0] and board["total_texts"] == ["    ", "    "],
          f"the totals show {board['total_texts']}", front)
    check(board["cursor"] == 1, "the cursor is not under the first die", front)
    for side in (0, 1):
        for k in (3, 6, 9, 10, 11):  # the cells below the title
            cell = board["cells"][side][k - 1]
            check(cell["plain"] and cell["colour"] == CYAN,
                  f"cell {k} of side {side + 1} is not empty: {cell}", front)


def title_fades_in(front, board):
    """The title fades in one step every half second. Timed: a scenario that checks it
    runs with nothing else of the suite beside it."""
    changes, last = [], board["title_sum"]
    deadline = time.monotonic() + 3.2
    while time.monotonic() < deadline:
        b = front.capture()
        if b and b["title_sum"] != last:
            changes.append(time.monotonic())
            last = b["title_sum"]
    check(len(changes) >= 3, f"the title changed {len(changes)} times in 3.2 s", front)
    gaps = [round((b - a) * 1000) for a, b in zip(changes, changes[1:])]
    median = statistics.median(gaps)
    print(f"title steps {len(changes)} in 3.2 s, ms between them: {gaps}")
    check(350 <= median <= 750, f"the title steps are {median} ms apart, not about 500", front)
    check(front.capture()["title_blended"] > 500, "the title hardly shows", front)


def title_and_escape(dadex, read_board, out):
    w = Window(dadex, read_board, out, "title").start()
    try:
        board = w.wait_for("the board", lambda b: b["round"] == 1)
        unstarted_board(w, board)
        title_fades_in(w, board)

        w.key("\x1b")
        expect_exit_zero(w)
    finally:
        w.stop()


def first_key_throws(front):
    """The first key takes the title away and makes the first throw with no further key;
    returns the board at the throw's end ("Change?", Throw on white)."""
    front.key("x")
    board = front.wait_for("the first throw's end",
                           lambda b: b["message"] == MESSAGES["change"])
    check(board["title_blended"] == 0, "the title is still on the board", front)
    check(board["throw_paper"] == "white", "Throw is not on white after the throw", front)
    check(all(1 <= d <= 6 for d in board["dice"]), f"the dice read {board['dice']}", front)
    check(board["round"] == 1 and board["label"] == "1st ", "not the first throw of round 1",
          front)
    return board


def first_throw_and_cursor(dadex, read_board, out):
    w = Window(dadex, read_board, out, "first").start()
    try:
        w.wait_for("the title", lambda b: b["title_blended"] > 0)
        board = first_key_throws(w)
        check(board["marked_side"] == 1, "Player is not marked as the side to move", w)

        # J and L move the cursor within the five dice.
        for keys, cursor in (("l", 2), ("Ll", 4), ("l", 5), ("Lj", 4), ("JJJ", 1), ("jL", 2)):
            w.key(*keys)
            w.wait_for(f"the cursor under die {cursor} after {keys}",
                       lambda b, c=cursor: b["cursor"] == c)
        # Space marks the die under it; a throw is allowed again.
        w.key(" ")
        w.wait_for("the mark under die 2",
                   lambda b: b["marks"] == [0, 1, 0, 0, 0] and b["throw_paper"] == "yellow")

        w.key("\x1b")
        expect_exit_zero(w)
    finally:
        w.stop()


class KeyHands:
    """The player's moves as keys."""

    def __init__(self, front):
        self.front = front

    def start(self):
        self.front.key("x")

    def answer_no(self):
        self.front.key("x")

    def throw(self):
        self.front.key("\r")

    def enter(self, category):
        self.front.key(rules.KEYS[category])

    def mark(self, cursor, dice_to_mark):
        """Marks the dice from the cursor's place; returns where the cursor ends."""
        keys = []
        for die in dice_to_mark:
            keys += ["l"] * (die - cursor) if die > cursor else ["j"] * (cursor - die)
            keys.append(" ")
            cursor = die
        self.front.key(*keys)
        return cursor


class TapHands:
    """The player's moves as taps or clicks on the board alone (front.tap, board pixels)."""

    def __init__(self, front):
        self.front = front

    def start(self):
        self.front.tap(*board_points.TITLE)

    def answer_no(self):
        self.front.tap(*board_points.MESSAGE_LINE)

    def throw(self):
        self.front.tap(*board_points.THROW)

    def enter(self, category):
        self.front.tap(*board_points.cell(category))

    def mark(self, cursor, dice_to_mark):
        for die in dice_to_mark:
            self.front.tap(*board_points.die(die))
            cursor = die
        return cursor


class Player:
    """Plays the human's side by keys, or by taps with TapHands, and checks every entry
    against the dice shown."""

    def __init__(self, window, hands=None):
        self.w = window
        self.hands = hands or KeyHands(window)
        self.open = set(range(1, 12))
        self.hands_de_mano = set()
        self.grandes = 0
        self.total = 0
        self.dormida = False
        self.log = []

    def say(self, text):
        self.log.append(text)
        print(text)

    def board_check(self, condition, what):
        check(condition, what, self.w)

    def turn(self, board):
        """One turn from its first throw (already made, shown on board). Returns the board
        after the computer's turn, or a board with a result message."""
        rnd = board["round"]
        dice = board["dice"]
        self.board_check(all(1 <= d <= 6 for d in dice), f"unreadable dice {dice}")
        if rules.dormida(dice):
            return self.w.wait_for("the Dormida", lambda b: b["message"] in RESULTS or
                                   b["message"] == MESSAGES["dormida"])
        repeated = rules.repeated_hand_de_mano(dice, self.hands_de_mano)
        if repeated:
            self.board_check(board["message"] == MESSAGES["again"],
                             f"{dice}: a repeated {rules.NAMES[repeated]} de mano, no question")
            self.hands.answer_no()  # play on without it
            self.w.wait_for("the answer", lambda b: b["message"] == MESSAGES["player"])
        else:
            self.board_check(board["message"] == MESSAGES["change"],
                             f"after the first throw the message is {board['message']!r}")

        options = rules.first_throw(dice, self.open, self.hands_de_mano)
        counts = rules.counts(dice)
        best = max(options.items(), key=lambda kv: (kv[1], -kv[0]), default=None)
        hand = next((k for k in (7, 8, 9) if k in options), None)
        if hand or (best and best[0] <= 6 and counts[best[0]] >= 3) or \
                (best and rnd == 11):
            category, points = (hand, options[hand]) if hand else best
            self.say(f"round {rnd}: first throw {dice}: {rules.NAMES[category]} for {points}")
            if category in (7, 8, 9):
                self.hands_de_mano.add(category)
            return self.enter(category, points, rnd, crossed=False)

        # Keep the largest group of one face (if it is two or more), throw the others.
        face = max(range(1, 7), key=lambda f: (counts[f], f))
        keep = face if counts[face] >= 2 else None
        marked = [i + 1 for i, d in enumerate(dice) if d != keep]
        self.hands.mark(board["cursor"], marked)
        self.w.wait_for("the marks", lambda b: b["marks"] == [int(i + 1 in marked)
                                                              for i in range(5)])
        self.hands.throw()
        if rnd == 11:
            return self.last_round(dice, marked)
        board = self.w.wait_for("the second throw's end",
                                lambda b: b["message"] == MESSAGES["turn"])
        self.board_check(board["label"] == "2nd ", f"the label reads {board['label']!r}")
        self.check_kept(dice, board["dice"], marked)
        options, crossed = rules.second_throw(board["dice"], self.open, self.grandes)
        if crossed:
            for k in options:
                cell = board["cells"][0][k - 1]
                self.board_check(cell["text"] == " X", f"open {rules.NAMES[k]} shows {cell}, "
                                 f"not X, for a second throw {board['dice']} that fits nothing")
            category = min(options)
            points = 0
        else:
            category, points = max(options.items(), key=lambda kv: (kv[1], -kv[0]))
        self.say(f"round {rnd}: second throw {board['dice']} (thrown again {marked}): "
                 f"{rules.NAMES[category]} {'crossed out' if crossed else f'for {points}'}")
        return self.enter(category, points, rnd, crossed)

    def check_kept(self, before, after, marked):
        for i in range(5):
            if i + 1 not in marked:
                self.board_check(after[i] == before[i],
                                 f"die {i + 1} was not marked but changed: {before} -> {after}")

    def last_round(self, dice, marked):
        """Round 11: after the second throw the one open category fills itself. The dice
        it is judged by show for a tenth of a second, with "Turn?"."""
        (category,) = self.open
        seen = self.last_second_throw()
        if seen is None or not all(1 <= d <= 6 for d in seen["dice"]):
            self.say(f"round 11: the last second throw went by unseen; {rules.NAMES[category]} "
                     f"is checked against the total only")
            return self.entered(category, None, 11, False)
        self.check_kept(dice, seen["dice"], marked)
        options, crossed = rules.second_throw(seen["dice"], self.open, self.grandes)
        points = options[category]
        self.say(f"round 11: second throw {seen['dice']}: {rules.NAMES[category]} fills itself "
                 f"{'crossed out' if crossed else f'with {points}'}")
        return self.entered(category, points, 11, crossed)

    def last_second_throw(self):
        """The board of the Player's last second throw, or None when it went by unseen. The
        computer's turn shows "Turn?" too, with its own dice (and its marks): only a board
        with the Player's name on red is the Player's. A program that can be held is run in
        short steps until that board shows, so it is seen whatever the machine's speed; a
        page is only looked at, and a slow look may miss it."""
        def shown(b):
            return b["message"] == MESSAGES["turn"] and b["marked_side"] == 1 and \
                b["round"] == 11

        def gone(b):
            return b["marked_side"] == 2 or b["message"] in RESULTS

        if self.w.program_pid() is None:
            board = self.w.wait_for("the last second throw, or what follows it",
                                    lambda b: shown(b) or gone(b))
            return board if shown(board) else None
        try:
            board = self.w.hold_when("the last second throw", shown, gone)
        except Missed:
            return None
        self.w.release()
        return board

    def enter(self, category, points, rnd, crossed):
        self.hands.enter(category)
        return self.entered(category, points, rnd, crossed)

    def entered(self, category, points, rnd, crossed):
        want = None if points is None else " 0" if crossed else f"{points:2d}"
        self.open.discard(category)
        if category in (10, 11) and not crossed:
            self.grandes += 1
        # The computer plays; then the human's next turn, or the end.
        board = self.w.wait_for(
            "the computer's turn to end",
            lambda b: b["message"] in RESULTS or b["message"] == MESSAGES["dormida"] or
            (b["message"] == MESSAGES["player"] and b["round"] == rnd + 1 and
             b["label"] == "1st " and b["throw_paper"] == "yellow"))
        if board["message"] == MESSAGES["dormida"] or \
                (board["round"] == 1 and board["totals"] == [0, 0]):
            self.say("the computer's turn ended the game with a Dormida")
            self.dormida = True
            return board
        cell = board["cells"][0][category - 1]
        if want is None:
            points = int(cell["text"]) if cell["text"].strip().isdigit() else 0
        else:
            self.board_check(cell["text"] == want, f"{rules.NAMES[category]} shows "
                             f"{cell['text']!r}, not {want!r}")
        self.total += points
        self.board_check(board["totals"][0] == self.total,
                         f"the Player's total shows {board['totals'][0]}, not {self.total}")
        computer = [board["cells"][1][k]["text"] for k in range(11)]
        computer_sum = sum(int(t) for t in computer if t.strip().isdigit())
        self.board_check(board["totals"][1] == computer_sum,
                         f"the Computer's total {board['totals'][1]} is not the sum of its "
                         f"cells {computer}")
        for k in range(1, 12):
            shown = board["cells"][0][k - 1]
            filled = not shown["plain"]
            self.board_check(filled == (k not in self.open),
                             f"{rules.NAMES[k]} is {'filled' if filled else 'open'} on the "
                             f"board: {shown}")
        return board


BLINK_SECONDS = 10


def in_the_blink(board):
    """A frame only the winner's blink shows: the name red on black, neither name on red."""
    return board["message"] in RESULTS and board["marked_side"] == 0


def keys_during_the_blink_leave_the_result(w, result, press=None):
    """The winner's name blinks for ten seconds; keys typed (or, with press, whatever it
    does) meanwhile are dropped, so the final board stays until the next key. The program
    is held in the blink while the keys are typed, so that they surely arrive during it."""
    if result["message"] == MESSAGES["draw"]:
        print("a draw: no name blinks, and the next key starts a game at once")
        return
    w.hold_when("the winner's blink", in_the_blink, lambda b: False)
    if press:
        press()
    else:
        w.key("x", "1", "\r")
    w.release()
    time.sleep(BLINK_SECONDS + 1.5)
    after = w.capture()
    same = ("message", "totals", "round", "cells", "throw_paper")
    check(after is not None and all(after[k] == result[k] for k in same),
          f"keys typed during the blink changed the final board: {after}", w)


FIRST_THROW = (MESSAGES["change"], MESSAGES["again"], MESSAGES["dormida"])


def play_whole_game(front, hands=None):
    """Plays a game from the start key to its result, in a window or on a page (front:
    anything with key, wait_for and capture; and tap, for TapHands), by keys or by the hands
    given. Checks the Player's total against the points entered and the result message
    against the totals; returns the result message and the last board read."""
    started = time.monotonic()
    hands = hands or KeyHands(front)
    hands.start()
    board = front.wait_for("the first throw", lambda b: b["message"] in FIRST_THROW)
    player = Player(front, hands)
    while board["message"] not in RESULTS:
        if board["message"] == MESSAGES["player"]:
            hands.throw()
            board = front.wait_for("the first throw", lambda b: b["message"] in FIRST_THROW)
        if board["message"] == MESSAGES["dormida"]:
            break
        board = player.turn(board)
        if player.dormida:
            break
    result = MESSAGES["dormida"] if player.dormida else board["message"]
    print(f"result {result.strip()!r} after {time.monotonic() - started:.1f} s, totals "
          f"{board['totals']}")
    if result != MESSAGES["dormida"]:
        t1, t2 = board["totals"]
        check(t1 == player.total, f"the Player's total shows {t1}, not {player.total}", front)
        want = MESSAGES["win"] if t1 > t2 else MESSAGES["lost"] if t2 > t1 else \
            MESSAGES["draw"]
        check(result == want, f"totals {t1} : {t2} but the message is {result!r}", front)
    return result, board


def whole_game(dadex, read_board, out):
    w = Window(dadex, read_board, out, "game").start()
    try:
        w.wait_for("the title", lambda b: b["title_blended"] > 0)
        result, board = play_whole_game(w)
        w.keep("result")
        if result != MESSAGES["dormida"]:
            keys_during_the_blink_leave_the_result(w, board)
        w.key("\x1b")
        expect_exit_zero(w)
    finally:
        w.stop()


def taps_during_the_blink(front):
    """Taps on the board that would start a game, throw and enter a category."""
    def press():
        for point in (board_points.TITLE, board_points.THROW, board_points.cell(1),
                      board_points.die(3)):
            front.tap(*point)
    return press


def play_whole_game_by_taps(front, blink):
    """A whole game by clicks alone from the title, in a window or a terminal; with blink,
    clicks made during the winner's blink must leave the result on the board."""
    front.wait_for("the title", lambda b: b["title_blended"] > 0)
    result, board = play_whole_game(front, TapHands(front))
    front.keep("result")
    if blink and result != MESSAGES["dormida"]:
        keys_during_the_blink_leave_the_result(front, board, taps_during_the_blink(front))


def whole_game_by_clicks(dadex, read_board, out, args=(), name="clicks", blink=True):
    w = Window(dadex, read_board, out, name).start(args=args)
    try:
        play_whole_game_by_taps(w, blink)
        w.key("\x1b")
        expect_exit_zero(w)
    finally:
        w.stop()


def whole_game_by_clicks_3x(dadex, read_board, out):
    whole_game_by_clicks(dadex, read_board, out, ("-geometry", "384x384"), "clicks_3x",
                         blink=False)


SCENARIOS = {f.__name__: f for f in (title_and_escape, first_throw_and_cursor, whole_game,
                                     whole_game_by_clicks, whole_game_by_clicks_3x)}
SCENARIOS.update(desktop_e2e.SCENARIOS)
SCENARIOS.update(quit_e2e.SCENARIOS)
SCENARIOS.update(command_line_e2e.SCENARIOS)

if __name__ == "__main__":
    scenario, dadex, read_board, out = sys.argv[1:5]
    run_scenario(SCENARIOS[scenario], dadex, read_board, out)
