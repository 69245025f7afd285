"""A player of the page that knows the board only from its words: the lines the page's log
shows (its live region), never the canvas. It keeps what the lines told it (its dice, its
marks, the cursor, the offers, its open categories and its total), chooses every key from
that alone, and fails the test whenever a key of its is refused, an entry is not scored as the
offer said, or its total and the result do not follow from its entries."""

import random
import re

from dadex_page import Failure

ENTER, SPACE = "\r", " "
CATEGORY_KEYS = {"ones": "1", "twos": "2", "threes": "3", "fours": "4", "fives": "5",
                 "sixes": "6", "Escalera": "e", "Ful": "f", "Poca": "p", "Grande": "g",
                 "second Grande": "g"}
FACE_NAMES = ["", "ones", "twos", "threes", "fours", "fives", "sixes"]
REFUSALS = ("Nothing is marked to throw again.", "cannot be entered", "is entered already.",
            "Dice are marked:", "The cursor is on die", "There is no third throw",
            "Two dice are turned over already.", "Nothing is thrown yet")


def numbers(text):
    return [int(n) for n in re.findall(r"\d+", text)]


class WordPlayer:
    def __init__(self, seed):
        self.random = random.Random(seed)
        self.started = self.over = self.my_turn = self.asked = False
        self.phase = "none"  # none, first, marked, thrown_again, second, chosen
        self.round = self.cursor = self.turned = 0
        self.dice = [0] * 6
        self.marked = [False] * 6
        self.offers, self.crossing = {}, False
        self.open, self.entries, self.total = [], [], 0
        self.chosen = None
        self.plan = []
        self.result = None
        self.ready = False  # the words wait for one of its keys
        self.heard = []

    def fail(self, what, line):
        raise Failure(f"{what} (heard {line!r}; the words so far: {self.heard[-12:]})")

    # ---- hearing
    def hear(self, lines):
        for line in lines:
            self.heard.append(line)
            self.hear_line(line)

    def hear_line(self, line):
        if any(r in line for r in REFUSALS):
            self.fail("one of its keys was refused", line)
        for hear in (self.hear_turn_and_throw, self.hear_dice, self.hear_offers,
                     self.hear_entry, self.hear_end):
            if hear(line):
                return

    def hear_turn_and_throw(self, line):
        if line == "New game.":
            self.started, self.over = True, False
            self.open = list(CATEGORY_KEYS)
            self.entries, self.total, self.result = [], 0, None
        elif line.startswith("Round "):
            self.round = numbers(line)[0]
            self.my_turn = "Your turn." in line
            self.phase, self.offers = "none", {}
            self.ready = "Press Enter to throw." in line
        elif line.startswith(("You threw ", "Second throw: ")):
            faces = numbers(line)
            if len(faces) != 5:
                self.fail("not five dice", line)
            for i, face in enumerate(faces, 1):
                if self.phase == "marked" and not self.marked[i] and self.dice[i] != face:
                    self.fail("a die it did not mark changed", line)
                self.dice[i] = face
            self.phase = "second" if line.startswith("Second") else "first"
            self.marked, self.turned, self.offers = [False] * 6, 0, {}
        elif line == "Enter throws all five dice again.":
            self.asked, self.phase = False, "thrown_again"
        elif line.startswith("You play on without "):
            self.asked = False
        elif line.startswith("Throw again? "):
            self.asked = self.ready = True
        else:
            return False
        return True

    def hear_dice(self, line):
        marks = " marked to throw again." in line
        if line.startswith(("Die ", "Dice ", "Mark")) and (marks or " taken back." in line):
            for die in numbers(line):
                if self.marked[die] == marks:
                    self.fail("a mark it did not make or take back", line)
                self.marked[die] = marks
            if marks:
                self.phase = "marked"
            self.ready = True
        elif line.startswith("Die ") and " turned " in line:
            die, before, after = numbers(line)
            if self.dice[die] != before or after != 7 - before:
                self.fail("a die turned to what is not its opposite face", line)
            self.dice[die] = after
            self.turned += 1 if " turned over: " in line else -1
            self.ready = True
        elif line.startswith("Cursor on die "):
            n = numbers(line)
            self.cursor = n[0]
            if len(n) > 1 and n[1] != self.dice[self.cursor]:
                self.fail("the cursor's die shows another face", line)
            self.ready = True
        else:
            return False
        return True

    def hear_offers(self, line):
        if line.startswith("Offered: "):
            self.crossing = False
            self.offers = {}
            for part in line[len("Offered: "):].rstrip(".").split(", "):
                name, points = part.rsplit(" ", 1)
                self.offers[name] = int(points)
        elif line.startswith("Nothing fits: cross out "):
            names = line[len("Nothing fits: cross out "):].rstrip(".")
            names = names[len("one of "):] if names.startswith("one of ") else names
            self.crossing, self.offers = True, {n: 0 for n in names.split(", ")}
        elif line == "Nothing can be entered: mark dice to throw again.":
            self.crossing, self.offers = False, {}
        else:
            return False
        # In the last round the second throw fills the one open category by itself.
        self.ready = not (self.round == 11 and self.phase == "second")
        return True

    def hear_own_entry(self, category, points, line):
        if self.chosen is None and self.round != 11:
            self.fail("an entry it did not choose", line)
        if self.chosen is not None and category != self.chosen:
            self.fail(f"entered {category}, not the {self.chosen} it chose", line)
        if self.offers.get(category) != points:
            self.fail(f"scored {points}, not the {self.offers.get(category)} offered", line)
        if category not in self.open:
            self.fail(f"{category} was not open", line)
        self.open.remove(category)
        self.entries.append((category, points))
        self.total += points
        self.chosen, self.phase, self.offers, self.ready = None, "chosen", {}, False

    def hear_entry(self, line):
        if line.startswith("You entered "):
            category, rest = line[len("You entered "):].split(":", 1)
            points, total = numbers(rest)
            self.hear_own_entry(category, points, line)
            if total != self.total:
                self.fail("the total is not the sum of its entries", line)
        elif line.startswith("You crossed out "):
            self.hear_own_entry(line[len("You crossed out "):].rstrip("."), 0, line)
        else:
            return False
        return True

    def hear_end(self, line):
        if line.startswith(("You win, ", "You lost, ", "Draw, ")):
            n = numbers(line)
            mine, its = n[0], n[-1]
            if mine != self.total:
                self.fail(f"its total is {self.total}", line)
            won, lost = line.startswith("You win"), line.startswith("You lost")
            if (won and mine <= its) or (lost and mine >= its) or (not won and not lost and
                                                                   mine != its):
                self.fail("the result does not follow from the totals", line)
            self.result = line
        elif line.startswith("Dormida! "):
            self.result = line
        elif line == "Press any key to start a new game.":
            self.over, self.ready, self.plan = True, True, []
        else:
            return False
        return True

    # ---- choosing
    def next_key(self):
        """The key it presses now; from here on it waits for the words to answer."""
        self.ready = False
        if self.plan:
            return self.plan.pop(0)
        if not self.started or self.over:
            return "x"
        if self.asked:
            return ENTER if self.random.random() < 0.35 else "n"
        if self.phase in ("none", "marked"):
            return ENTER
        if self.phase == "thrown_again":
            return ENTER if not self.offers or self.random.random() < 0.5 else self.first_throw()
        if self.phase == "first":
            return self.first_throw()
        if self.phase == "second":
            return self.second_throw()
        raise Failure(f"asked for a key while the words wait for the computer: {self.heard[-5:]}")

    def choose(self, category):
        self.chosen = category
        return CATEGORY_KEYS[category]

    def first_throw(self):
        for hand in ("Escalera", "Ful", "Poca"):
            if hand in self.offers:
                return self.choose(hand)
        counts = [self.dice[1:].count(f) for f in range(7)]
        face = max(range(1, 7), key=lambda f: (counts[f], f))
        if counts[face] >= 3 and FACE_NAMES[face] in self.offers:
            return self.choose(FACE_NAMES[face])
        if self.offers and (self.round == 11 or self.random.random() < 0.25):
            return self.choose(max(self.offers, key=self.offers.get))
        keep = face if counts[face] >= 2 else None
        at = self.cursor
        for die in [i for i in range(1, 6) if self.dice[i] != keep]:
            self.plan += ["l"] * (die - at) + ["j"] * (at - die) + [SPACE]
            at = die
        return self.plan.pop(0)

    def second_throw(self):
        if self.turned < 2 and self.random.random() < 0.3:
            die = self.random.randint(1, 5)
            self.plan = ["l"] * (die - self.cursor) + ["j"] * (self.cursor - die) + [SPACE]
            return self.plan.pop(0)
        if not self.offers:
            raise Failure(f"a second throw with nothing offered: {self.heard[-5:]}")
        names = list(self.offers)
        self.random.shuffle(names)
        return self.choose(max(names, key=self.offers.get))
