#!/usr/bin/env python3
"""Scenarios of the game's page in headless Chromium (run by run_browser_test.sh).

    dadex_browser.py SCENARIO SITE READ_BOARD WEB_GOLDEN OUTPUT_DIR

Input meant for one of the game's pauses is made to arrive there: the page is held in the
pause (its clock and timers stand still, Page.hold) while the keys or taps are made, and
then goes on. The frames the page shows are recorded by the page itself, by its own clock.

title_and_escape        no console errors; the canvas is the golden board of an unstarted
                        game with the title fading in over it, every frame the next step,
                        from the first until the title has settled, none sooner than half
                        a second after the last; the canvas is enlarged crisply and has the
                        keys; Escape during the title's pause, held, ends the game, the page
                        says so, nothing more runs, and a key starts again; opened as a file
                        it says to serve it
timed_title_and_escape  timed, and so run alone: by the page's own clock the title's steps
                        are about half a second apart, and Escape typed early in the
                        title's pause or during the computer's turn ends the game within
                        150 ms
first_throw_and_cursor  the first key takes the title away and throws at once; J and L
                        (and the arrows) move the cursor, Space marks; keys reach the game
                        with the window's codes and modifier word; Escape ends
queued_keys             keys typed during the first throw's roll and during the computer's
                        turn wait, and are all applied, in order, once the pause is over;
                        Escape typed during the computer's turn ends the game while its
                        pause is held, before the computer has finished
tap_backlog             a thousand taps on the dice made during the computer's turn (held)
                        are all applied, in order, afterwards, handed on over several frames
                        (the page drawn between them) and laying the page out far fewer
                        times than the log says lines; the log keeps its latest lines only
timed_tap_backlog       timed, and so run alone: ten thousand taps made during the
                        computer's turn are handed on without a long task (over 50 ms), the
                        page answering meanwhile, and Escape typed amid them ends the game
                        within half a second of the key
whole_game              a whole game by keys, from the first key to the result, every
                        chosen cell and both totals checked against the dice shown; keys
                        typed while the winner blinks wait and are dropped
phone_layouts           on a phone upright and turned, a small phone, a tablet and a desktop
                        window: the board at the largest whole enlargement in device pixels,
                        crisp on the screen (the title settled, the canvas still), the
                        controls on the screen with it, nothing to scroll sideways (the
                        rules open or folded); the board takes no zooming, scrolling,
                        selection or menu; the controls are real buttons with names
phone_portrait_game     a whole game by touch alone on a 390 x 844 phone, checked as by keys;
                        taps during the winner's blink wait and are dropped
phone_landscape_game    the same on the phone turned, 844 x 390
touch_controls          on a 320 x 568 phone: Throw under the board; a second finger put
                        down and lifted while the first is on a die presses nothing, the
                        first finger's tap acting once; New game asks first and keeping on
                        changes nothing, keys typed meanwhile reach nothing; taps during the
                        computer's turn wait and are applied afterwards in order; New game
                        confirmed starts afresh; once Escape has ended the game, Throw, New
                        game and the button for the whole board are disabled and a tap on
                        them does nothing
mouse_and_pen           on the desktop: the mouse's left button and a pen act on the board,
                        the right button and the dead areas do not
presses_at_edges        on the desktop by the mouse and on a phone at 2.625 device pixels a
                        CSS pixel by touch: presses in the first and in the last device pixel
                        of the board pixels either side of edges of dice and around one of the
                        Player's cells reach the game as those board pixels; the dice there
                        take them, the lines between dice and cells do not, and the cell's last
                        device pixel enters it
words_on_the_page       the board's words: the accessibility tree shows the log (polite),
                        the urgent region (assertive) and the button by name; ? and the
                        button say the whole board, never reach the game and leave the focus
                        on the board; keys typed during the computer's turn (held) are each
                        said, after its turn, in order
words_alone             a whole game played by a player that reads only the log of words,
                        never the canvas: every key allowed, every entry scored as offered,
                        the result as its total says; the result read out at once
keys_that_are_not_the_games
                        keys of an input method's composition never reach the game; on the
                        page that says the game has ended, neither they nor a modifier
                        alone start it again
canvas_read_back        reading the canvas back many times leaves the page's heap as it was
"""

import base64
import io
import os
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from dadex_page import Page, Failure, wait_until
from word_player import WordPlayer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import board_points  # noqa: E402
from dadex_e2e import (TapHands, check, first_key_throws, play_whole_game,  # noqa: E402
                       taps_during_the_blink)
from dadex_window import MESSAGES, WAIT_LIMIT, describe, run_scenario  # noqa: E402

TITLE_STEPS = 30  # golden frames of the title fading in; it has settled long before
TITLE_STEP_MS = 500  # the title fades in one step every half second
# The page's clock may read a step up to this much (ms) sooner than the game's own wait.
CLOCK_GRAIN_MS = 1
# Timed: about half a second between the title's steps, and Escape ending the game at once,
# by the page's clock (timed_title_and_escape, which runs alone).
TITLE_PACE_MS = (350, 750)
ESCAPE_WITHIN_MS = 150
# Lines the game says as one of its pauses begins, at which a test holds it there.
NEW_GAME = "New game."  # as the first throw rolls
COMPUTERS_TURN = "The computer's turn."
RESULT_WORDS = ("You win, ", "You lost, ")  # as the winner's name begins to blink
# Said once the winner's blink is over and the game waits for a key.
GAME_OVER = "Press any key to start a new game."
# The latest lines the log keeps on the page.
KEPT_LOG_LINES = 200


def golden_frames(web_golden):
    folder = tempfile.mkdtemp(prefix="dadex-golden-")
    subprocess.run([web_golden, folder, str(TITLE_STEPS)], check=True)
    frames = []
    for step in range(TITLE_STEPS + 1):
        with open(os.path.join(folder, f"title_step_{step}.rgba"), "rb") as f:
            frames.append(f.read())
    return frames


def first_difference(got, want):
    for i in range(0, len(want), 4):
        if got[i:i + 4] != want[i:i + 4]:
            p = i // 4
            return f"pixel ({p % 128}, {p // 128}) is {tuple(got[i:i + 4])}, " \
                   f"not {tuple(want[i:i + 4])}"
    return "no difference"


def no_console_errors(page, when):
    errors = page.console_errors()
    check(not errors, f"console errors {when}: {errors}")


def wait_first_frame(page):
    def drawn():
        frame = page.frame()
        return frame if any(frame[3::4]) else None  # something opaque drawn
    return wait_until("frame on the canvas", drawn)


def wait_loaded_again(page, what):
    """Waits until the page marked with window.__notReloaded = true has been loaded anew, as
    the key `what` asked."""
    wait_until(f"new page after {what}",
               lambda: not page.script("return window.__notReloaded === true;"))


def title_step_of(frame, golden, page, after=0):
    """The title step a frame shows (1 or more), failing when it is none of them."""
    for step in range(after + 1, len(golden)):
        if frame == golden[step]:
            return step
    page.capture(keep_png=os.path.join(page.out, f"{page.name}_not_golden.png"), frame=frame)
    nearest = golden[min(after + 1, len(golden) - 1)]
    raise Failure(f"the canvas is not the golden board with the title after step {after}: "
                  f"{first_difference(frame, nearest)} (frame left in "
                  f"{page.name}_not_golden.png)")


def check_page_layout(page):
    layout = page.script("""
        var c = document.getElementById('display');
        return [c.getBoundingClientRect().width, c.getBoundingClientRect().height,
                window.innerWidth, window.innerHeight, getComputedStyle(c).imageRendering,
                document.activeElement === c, document.body.innerText];""")
    width, height, inner_w, inner_h, rendering, focused, text = layout
    check(width == height and width % 128 == 0, f"the canvas is {width} x {height} px")
    # How large exactly, on each kind of screen, is phone_layouts' to check.
    check(width <= min(inner_w, inner_h) and width >= 4 * 128,
          f"a {width} px canvas in a {inner_w} x {inner_h} window")
    check(rendering == "pixelated", f"the canvas is drawn {rendering}, not pixelated")
    check(focused, "the canvas does not have the focus")
    for words in ("Enter", "Escape", "Escalera", "Dormida"):
        check(words in text, f"the page does not mention {words}")
    return width


def settled_step(golden):
    """The first step of the title that shows as the last: from there on the fade changes
    no pixel."""
    return golden.index(golden[-1])


def recorded_title(page, golden):
    """The title's steps the page has shown from its first frame on (started with record)
    until the title settled, each checked to be the next one, with the page's clock (ms)
    as each was put."""
    steps, times, settled = [], [], settled_step(golden)
    deadline = time.monotonic() + WAIT_LIMIT
    while not steps or steps[-1] < settled:
        check(time.monotonic() < deadline,
              f"the title did not settle within {WAIT_LIMIT:.0f} s: steps {steps}")
        for at, frame in page.frames():
            if steps and steps[-1] >= settled:
                step = title_step_of(frame, golden, page, after=settled - 1)
            else:
                step = title_step_of(frame, golden, page, after=steps[-1] if steps else 0)
                steps.append(step)
                times.append(at)
        time.sleep(0.05)
    return steps, [b - a for a, b in zip(times, times[1:])]


# Notes by the page's clock (which a hold does not stop) when Escape is typed and when the
# page says the game has ended.
ESCAPE_TIMER = """
window.__escapeAt = window.__endedAt = null;
document.addEventListener('keydown', function(e) {
  if (e.key === 'Escape') window.__escapeAt = window.__dadexTest.now();
}, true);
new MutationObserver(function() {
  if (document.body.classList.contains('ended') && window.__endedAt === null)
    window.__endedAt = window.__dadexTest.now();
}).observe(document.body, {attributes: true});
"""


def check_says_ended(page):
    text = page.script("return document.getElementById('ended').innerText;")
    check("The game has ended" in text and "reload" in text.lower(),
          f"the page does not say plainly that the game has ended: {text!r}")


def title_and_escape(site, read_board, golden, out):
    page = Page(site, read_board, out, "title").start(record=True)
    try:
        wait_first_frame(page)
        no_console_errors(page, "while loading the page")
        width = check_page_layout(page)
        page.driver.set_window_size(600, 500)
        board_width = "return document.getElementById('display').getBoundingClientRect().width;"
        wait_until("smaller canvas in a smaller window", lambda: page.script(board_width) < width)
        resized = page.script(board_width)
        check(resized % 128 == 0,
              f"after making the window smaller the canvas is {resized} px, was {width}")

        # From the first frame on, each frame is the next step of the title, until it has
        # settled; never sooner than half a second after the last by the page's clock (how
        # much later is timed_title_and_escape's to check).
        steps, gaps = recorded_title(page, golden)
        print(f"title steps {steps}, ms between them by the page's clock: "
              f"{[round(g) for g in gaps]}")
        check(steps == list(range(1, len(steps) + 1)),
              f"the title did not show every step in turn from the first: {steps}")
        check(min(gaps) >= TITLE_STEP_MS - CLOCK_GRAIN_MS,
              f"the title steps are as little as {min(gaps):.0f} ms apart")

        # Escape during the title's pause ends the game at once: with the pause held (the
        # page's clock and timers standing still) the page says the game has ended.
        page.hold()
        page.key("\x1b")
        wait_until("end of the game by Escape during the title's held pause", page.ended)
        check_says_ended(page)
        page.release()
        stopped = page.frame()
        time.sleep(1.2)
        check(page.frame() == stopped, "the canvas still changes after Escape")
        no_console_errors(page, "after Escape")

        page.script("window.__notReloaded = true;")
        page.key("x")  # any key starts again
        wait_loaded_again(page, "a key after the end")
        title_step_of(wait_first_frame(page), golden, page)
        check(not page.ended(), "a key after the end did not start the page again")
        no_console_errors(page, "after starting again")

        # Opened as a file the program cannot load: the page says what to do instead.
        page.driver.get("file://" + os.path.abspath(os.path.join(site, "index.html")))
        notice = page.script("return document.body.classList.contains('unserved') && "
                             "document.getElementById('unserved').innerText;")
        check(notice and "web server" in notice, f"opened as a file the page shows {notice!r}")
        no_console_errors(page, "opened as a file")
    finally:
        page.stop()


def escape_took(page, when):
    """Types Escape; once the page says the game has ended, checks by the page's clock that
    it did so at once."""
    page.script(ESCAPE_TIMER)
    page.key("\x1b")
    page.wait_exit()
    waited = page.script("return window.__endedAt - window.__escapeAt;")
    print(f"Escape {when} ended the game after {waited:.1f} ms")
    check(waited < ESCAPE_WITHIN_MS, f"Escape {when} ended the game after {waited:.0f} ms, "
          f"not at once")


def timed_title_and_escape(site, read_board, golden, out):
    """Timed, and so run alone: the title's pace and how soon Escape ends the game, by the
    page's own clock."""
    page = Page(site, read_board, out, "timed").start(record=True)
    try:
        _, gaps = recorded_title(page, golden)
        median = statistics.median(gaps)
        print(f"the title steps {median:.0f} ms apart (the median) by the page's clock")
        check(TITLE_PACE_MS[0] <= median <= TITLE_PACE_MS[1],
              f"the title steps are {median:.0f} ms apart, not about {TITLE_STEP_MS}")

        # Just after a step, early in the title's pause.
        page.frames()
        wait_until("step of the title", page.frames)
        escape_took(page, "during the title's pause")
        check_says_ended(page)

        page.script("window.__notReloaded = true;")
        page.key("x")
        wait_loaded_again(page, "a key after the end")
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        board = first_key_throws(page)
        page.hold_when_said(COMPUTERS_TURN)
        page.key(str(board["dice"][0]))
        page.wait_held("computer's turn")
        escape_took(page, "during the computer's turn")
        page.release()
        no_console_errors(page, "timing Escape")
    finally:
        page.stop()


# What the page hands to the game for each key: the window's key codes and modifier word
# (1 Shift, 2 Control, 4 Alt). Keys the window does not report reach nothing.
KEY_CODES = [
    ("a", [], (97, 0)), ("a", ["shift"], (65, 1)), ("7", [], (55, 0)),
    ("x", ["alt"], (120, 4)), ("j", ["control", "shift"], (10, 3)),
    ("left", [], (106, 0)), ("right", ["shift"], (108, 1)), ("\t", [], (9, 0)),
    ("home", [], None), (" ", [], (32, 0)), ("\r", [], (13, 0)),
]
MODIFIER_KEYS = {"shift": Keys.SHIFT, "control": Keys.CONTROL, "alt": Keys.ALT}
OTHER_KEYS = {"left": Keys.ARROW_LEFT, "right": Keys.ARROW_RIGHT, "home": Keys.HOME,
              "\t": Keys.TAB, "\r": Keys.ENTER}


# Notes each call of one of the program's functions on Module (arguments[0]) with its arguments
# in the array window[arguments[1]], afresh if it is noted already. Until its first call
# Module holds Emscripten's stub of the function, which then puts the function itself in its
# place: the record stays in front of it.
RECORD_CALLS = """
var name = arguments[0], into = arguments[1], callOn = Module[name];
window[into] = [];
if (callOn.recordsInto === into) return;
recorded.recordsInto = into;
function recorded() {
  window[into].push(Array.prototype.slice.call(arguments));
  return callOn.apply(this, arguments);
}
Object.defineProperty(Module, name, {configurable: true, get: function() { return recorded; },
                                     set: function(f) { callOn = f; }});
"""


def record_handed_keys(page):
    """From now on the page notes every key it hands to the game (window.__handed)."""
    page.script(RECORD_CALLS, "_vorda_canvas_key", "__handed")


def handed_keys(page):
    """The keys handed to the game since the last call, as (code, modifier word)."""
    return [tuple(h) for h in page.script(
        "var h = window.__handed; window.__handed = []; return h;")]


def record_presses(page):
    """From now on the page notes every press it hands to the game, as the board pixel
    (window.__pressed)."""
    page.script(RECORD_CALLS, "_vorda_canvas_press", "__pressed")


def handed_presses(page):
    """The presses handed to the game since the last call, as board pixels (x, y)."""
    return [tuple(p) for p in page.script(
        "var p = window.__pressed; window.__pressed = []; return p;")]


def check_key_codes(page):
    record_handed_keys(page)
    for key, modifiers, want in KEY_CODES:
        chain = ActionChains(page.driver)
        for m in modifiers:
            chain.key_down(MODIFIER_KEYS[m])
        chain.send_keys(OTHER_KEYS.get(key, key))
        for m in reversed(modifiers):
            chain.key_up(MODIFIER_KEYS[m])
        chain.perform()
        got = handed_keys(page)
        check(got == ([want] if want else []),
              f"{'+'.join(modifiers + [repr(key)])} reached the game as {got}, not {want}")


def first_throw_and_cursor(site, read_board, golden, out):
    page = Page(site, read_board, out, "first").start()
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        first_key_throws(page)
        time.sleep(1.2)
        check(page.capture()["title_blended"] == 0, "the title came back after the first key",
              page)

        # J and L, in both cases, and the arrows move the cursor within the five dice.
        for keys, cursor in (("l",), 2), (("L", "l"), 4), (("right",), 5), (("right",), 5), \
                            (("L", "j"), 4), (("J", "left", "J", "J"), 1), (("left",), 1), \
                            (("j", "L"), 2):
            page.key(*keys)
            page.wait_for(f"the cursor under die {cursor} after {keys}",
                          lambda b, c=cursor: b["cursor"] == c)
        page.key(" ")
        page.wait_for("the mark under die 2",
                      lambda b: b["marks"] == [0, 1, 0, 0, 0] and b["throw_paper"] == "yellow")
        check_key_codes(page)
        page.key("\x1b")
        check(page.wait_exit() == 0, "Escape did not end the game")
        no_console_errors(page, "in play")
    finally:
        page.stop()


# Keys typed into an input method's composition, as the browser reports them: flagged as
# composing, or with key code 229. Headless Chromium has no input method, so the events are
# made by the page's own script.
COMPOSING_KEYS = ("{key: 'a', isComposing: true}", "{key: 'Process', keyCode: 229}",
                  "{key: 'a', keyCode: 229}", "{key: 'Enter', keyCode: 229}")
PRESS_KEY = """document.dispatchEvent(new KeyboardEvent('keydown',
    Object.assign({bubbles: true, cancelable: true}, %s)));"""
LONE_MODIFIERS = {"Shift": Keys.SHIFT, "Control": Keys.CONTROL, "Alt": Keys.ALT,
                  "Meta": Keys.META}


def still_the_ended_page(page):
    """True while the page that said the game has ended has not been loaded again."""
    time.sleep(0.5)
    return page.script("return window.__notReloaded === true && "
                       "document.body.classList.contains('ended');")


def keys_that_are_not_the_games(site, read_board, golden, out):
    page = Page(site, read_board, out, "not_the_games").start()
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        before = first_key_throws(page)
        record_handed_keys(page)
        for init in COMPOSING_KEYS:
            page.script(PRESS_KEY % init)
            got = handed_keys(page)
            check(got == [], f"a key of a composition, {init}, reached the game as {got}")
        check(page.capture()["message"] == before["message"], "the board changed", page)
        page.script(PRESS_KEY % "{key: 'a'}")
        check(handed_keys(page) == [(97, 0)], "the same key outside a composition did not "
              "reach the game: the made events prove nothing")

        # The page that says the game has ended starts again on a key, not on a modifier
        # alone or a key of a composition.
        page.key("\x1b")
        check(page.wait_exit() == 0, "Escape did not end the game")
        page.script("window.__notReloaded = true;")
        for name, key in LONE_MODIFIERS.items():
            ActionChains(page.driver).key_down(key).key_up(key).perform()
            check(still_the_ended_page(page), f"{name} alone started the page again")
        for init in COMPOSING_KEYS:
            page.script(PRESS_KEY % init)
            check(still_the_ended_page(page), f"a key of a composition, {init}, started the "
                  f"page again")
        page.key("x")
        wait_loaded_again(page, "a key after the modifiers")
        no_console_errors(page, "with keys that are not the game's")
    finally:
        page.stop()


# Long browser tests read the canvas back thousands of times.
READ_BACKS = 500
# What the page's heap may grow by over them (one frame's base64 is 87 KB).
READ_BACK_GROWTH = 2 * 1024 * 1024


def canvas_read_back(site, read_board, golden, out):
    page = Page(site, read_board, out, "read_back").start()
    try:
        frame = wait_first_frame(page)
        title_step_of(frame, golden, page)
        before = page.heap_bytes()
        for _ in range(READ_BACKS):
            check(len(page.frame()) == 128 * 128 * 4, "a frame of another size")
        grown = page.heap_bytes() - before
        print(f"{READ_BACKS} read-backs grew the page's heap by {grown / 1024:.0f} KB")
        check(grown < READ_BACK_GROWTH, f"{READ_BACKS} read-backs of the canvas grew the "
              f"page's heap by {grown / 1024:.0f} KB")
        no_console_errors(page, "reading the canvas back")
    finally:
        page.stop()


def cursor_after(cursor, keys):
    for k in keys:
        if k in "jJ":
            cursor = max(1, cursor - 1)
        elif k in "lL":
            cursor = min(5, cursor + 1)
    return cursor


# Moves with an order that matters (j at die 1 does nothing), then a mark.
QUICK_MOVES = "jllljl"


def held_while(page, what, during):
    """Once the game is held as Page.hold_when_said asked, does during() (keys or taps),
    which must wait in the game's queue: the board stays as it was. Then lets it go on."""
    page.wait_held(what)
    held = page.capture()
    during()
    check(page.capture() == held, f"what came during {what} was applied at once", page)
    page.release()


def queued_keys(site, read_board, golden, out):
    page = Page(site, read_board, out, "queued").start()
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        # During the first throw's roll.
        page.hold_when_said(NEW_GAME)
        page.key("x")
        held_while(page, "the first throw's roll", lambda: page.key(*QUICK_MOVES, " "))
        cursor = cursor_after(1, QUICK_MOVES)
        marks = [int(i + 1 == cursor) for i in range(5)]
        board = page.wait_for(f"the cursor on die {cursor} marked after the throw",
                              lambda b: b["cursor"] == cursor and b["marks"] == marks)
        check(board["message"] != MESSAGES["dormida"], "a Dormida on the first throw; run again")
        check(board["round"] == 1 and board["label"] == "1st ", "not the first throw", page)

        # Take the mark back, enter the first die's face; during the computer's turn throw
        # and move and mark again.
        page.key(" ")
        board = page.wait_for("the mark taken back", lambda b: b["marks"] == [0] * 5)
        face = board["dice"][0]
        page.hold_when_said(COMPUTERS_TURN)
        page.key(str(face))
        held_while(page, "the computer's turn", lambda: page.key("\r", *QUICK_MOVES, " "))
        cursor = cursor_after(cursor, QUICK_MOVES)
        marks = [int(i + 1 == cursor) for i in range(5)]
        board = page.wait_for(
            "round 2 thrown, the cursor moved and a die marked after the computer's turn",
            lambda b: b["round"] == 2 and b["marks"] == marks and b["cursor"] == cursor)
        check(board["cells"][0][face - 1]["text"].strip() != "",
              f"the Player's {face}s were not entered", page)
        computer = [c for c in board["cells"][1] if not c["plain"]]
        check(len(computer) == 1, f"the computer has {len(computer)} entries, not one", page)
        check(board["throw_paper"] == "yellow" and board["label"] == "1st ",
              "the first throw of round 2 is not ready for a second throw", page)

        # Escape typed during the computer's turn ends the game at once: with its pause held
        # the page says the game has ended, and the computer has not finished.
        page.key(" ")
        board = page.wait_for("the mark taken back", lambda b: b["marks"] == [0] * 5)
        face = next((d for d in board["dice"] if board["cells"][0][d - 1]["plain"]), None)
        check(face is not None, f"round 2's dice {board['dice']} show only the {board['dice'][0]}s "
              f"entered already; run again")
        page.hold_when_said(COMPUTERS_TURN)
        page.key(str(face))
        page.wait_held("the computer's turn of round 2")
        page.key("\x1b")
        wait_until("end of the game by Escape during the computer's held turn", page.ended)
        stopped = page.frame()
        board = page.capture(frame=stopped)
        computer = [c for c in board["cells"][1] if not c["plain"]]
        check(len(computer) == 1 and board["round"] == 2,
              f"the computer finished its turn after Escape ({len(computer)} entries)", page)
        page.release()
        time.sleep(1.0)
        check(page.frame() == stopped, "the computer played on after Escape")
        no_console_errors(page, "with queued keys")
    finally:
        page.stop()


# ---- a backlog of taps: many taps made during the computer's turn, handed on afterwards

# Taps on the canvas made by the page's own script, as the pointer's presses in the middle of
# board pixels (arguments[0], [x, y] each), all in one go: far faster than the DevTools
# protocol could make them.
TAP_ALL = """
var c = document.getElementById('display'), b = c.getBoundingClientRect();
arguments[0].forEach(function(p) {
  c.dispatchEvent(new PointerEvent('pointerdown', {
      bubbles: true, cancelable: true, isPrimary: true, button: 0, pointerType: 'mouse',
      clientX: b.left + (p[0] + 0.5) * b.width / 128,
      clientY: b.top + (p[1] + 0.5) * b.height / 128}));
});
"""

# Notes every line the game says with the number of the frame the page was at: a count of
# the animation frames, each drawn between two tasks of the page (window.__frameCount.said,
# [frame, text] each).
NOTE_FRAMES_SAID = """
var t = window.__frameCount = {frame: 0, said: []};
(function count() { t.frame++; requestAnimationFrame(count); })();
var say = Module.sayBoardLine;
Module.sayBoardLine = function(text, urgent) {
  say(text, urgent);
  t.said.push([t.frame, text]);
};
"""

# How many lines the game has said since NOTE_FRAMES_SAID, and the last.
SAID_SO_FAR = """
var said = window.__frameCount.said;
return [said.length, said.length ? said[said.length - 1][1] : null];
"""

# Round 2's first throw, then taps on dice 2 and 4 by turns, as many on each, and last one
# on die 5: once all are handed on, the cursor is under die 5, die 5 alone marked, which only
# the last tap said.
BACKLOG_TAPS = 1000
SAID_AT_THE_LAST_TAP = "Die 5 marked to throw again."


def backlog_taps(count):
    dice = [board_points.die(2), board_points.die(4)]
    return [board_points.THROW] + [dice[i % 2] for i in range(count)] + [board_points.die(5)]


def layouts(page):
    """How many times the page has been laid out since it was loaded (the DevTools
    protocol's own count)."""
    page.cdp("Performance.enable")
    metrics = page.cdp("Performance.getMetrics")["metrics"]
    return next(int(m["value"]) for m in metrics if m["name"] == "LayoutCount")


def tap_during_the_computers_turn(page, taps, note=None):
    """Plays the first throw's first die into its category and, during the computer's turn
    (held), makes the taps, then runs the script note; returns with the game released, the
    taps waiting."""
    page.wait_for("the title", lambda b: b["title_blended"] > 0)
    board = first_key_throws(page)
    page.script(NOTE_FRAMES_SAID)
    page.hold_when_said(COMPUTERS_TURN)
    page.key(str(board["dice"][0]))

    def tap():
        page.script(TAP_ALL, taps)
        if note:
            page.script(note)
    held_while(page, "the computer's turn", tap)


def said_since_round_2(page, with_frames=False):
    """The lines said since round 2 began, each with the frame it was said in if asked."""
    said = page.script("return window.__frameCount.said;")
    start = next((i for i, (_, text) in enumerate(said) if text.startswith("Round 2.")),
                 len(said))
    return said[start:] if with_frames else [text for _, text in said[start:]]


def said_by_the_backlog(page):
    """The lines said for the taps on the dice, after round 2's first throw, each with the
    frame it was said in."""
    said = said_since_round_2(page, with_frames=True)
    check(said, "round 2 was never said")
    thrown = next((i for i, (_, text) in enumerate(said) if text.startswith("You threw")), None)
    check(thrown is not None, f"round 2's first throw was never said: {said[:10]}")
    return said[thrown + 1:]


def tap_backlog(site, read_board, golden, out):
    page = Page(site, read_board, out, "backlog").start()
    try:
        taps = backlog_taps(BACKLOG_TAPS)
        tap_during_the_computers_turn(page, taps)
        laid_out = layouts(page)
        wait_until("the last tap of the backlog said",
                   lambda: page.script(SAID_SO_FAR)[1] == SAID_AT_THE_LAST_TAP)
        laid_out = layouts(page) - laid_out
        board = page.wait_for("the cursor under die 5, die 5 alone marked",
                              lambda b: b["cursor"] == 5 and b["marks"] == [0, 0, 0, 0, 1])
        check(board["round"] == 2 and board["label"] == "1st ",
              "the taps did not all act on round 2's first throw", page)

        # Handed on in slices, the page drawn between them; the log laid out once a frame
        # at most, not once a line.
        said = said_by_the_backlog(page)
        frames = sorted({frame for frame, _ in said})
        print(f"{len(taps)} taps said {len(said)} lines over {len(frames)} frames; the page "
              f"was laid out {laid_out} times meanwhile")
        check(len(frames) >= 3, f"the {len(taps)} taps were all handed on within "
              f"{len(frames)} frame(s): the page drew nothing while they were")
        check(laid_out < len(said) / 10, f"the page was laid out {laid_out} times for the "
              f"{len(said)} lines the backlog said")
        kept = page.script("return document.querySelectorAll('#words-log p.said').length;")
        check(kept <= KEPT_LOG_LINES, f"the log keeps {kept} lines")
        no_console_errors(page, "with a backlog of taps")
    finally:
        page.stop()


# Timed: a backlog of ten thousand taps is handed on without a long task (one of more than
# 50 ms, as the browser counts them), and Escape typed meanwhile ends the game within half a
# second of the key (timed_tap_backlog, which runs alone).
TIMED_BACKLOG_TAPS = 10000
ESCAPE_IN_BACKLOG_WITHIN_MS = 500
# How long a script run in the page may wait for the page to take it: a page that handles the
# whole backlog at once takes a minute.
SCRIPT_TIMEOUT_S = WAIT_LIMIT

# From now on notes the page's long tasks (window.__longTasks, [start, duration] each, by
# the page's own clock) and, by the same clock, when the browser took in an Escape (the key
# event's own time, however late the page gets to it) and when the page said the game has
# ended.
NOTE_LONG_TASKS_AND_ESCAPE = """
var tasks = window.__longTasks = [];
new PerformanceObserver(function(list) {
  list.getEntries().forEach(function(e) { tasks.push([e.startTime, e.duration]); });
}).observe({type: 'longtask'});
window.__escapeTakenIn = window.__endedAt = null;
window.addEventListener('keydown', function(e) {
  if (e.key === 'Escape' && window.__escapeTakenIn === null) window.__escapeTakenIn = e.timeStamp;
}, true);
new MutationObserver(function() {
  if (document.body.classList.contains('ended') && window.__endedAt === null)
    window.__endedAt = window.__dadexTest.now();
}).observe(document.body, {attributes: true});
"""


def backlog_under_way(page, lines_before, taps):
    """Waits until the game has said lines for the backlog and not yet its last tap's: the
    page answers between the slices it hands the backlog on in."""
    def under_way():
        try:
            count, last = page.script(SAID_SO_FAR)
        except TimeoutException:
            raise Failure(f"the page did not answer for {SCRIPT_TIMEOUT_S} s while it handled "
                          f"the backlog of {len(taps)} taps")
        check(last != SAID_AT_THE_LAST_TAP, f"the page answered only once the backlog of "
              f"{len(taps)} taps had been handed on whole ({count} lines said)")
        return count > lines_before
    wait_until("the backlog begun", under_way)


def timed_tap_backlog(site, read_board, golden, out):
    """Timed, and so run alone: no long task while a backlog of taps is handed on, and
    Escape ends the game amid it at once, by the page's own clock."""
    page = Page(site, read_board, out, "timed_backlog").start()
    try:
        page.driver.set_script_timeout(SCRIPT_TIMEOUT_S)
        taps = backlog_taps(TIMED_BACKLOG_TAPS)
        tap_during_the_computers_turn(page, taps, NOTE_LONG_TASKS_AND_ESCAPE)
        # The computer's turn goes on, then round 2's first throw, then the taps on the dice.
        wait_until("round 2's first throw said", lambda: any(
            text.startswith("You threw") for text in said_since_round_2(page)))
        lines_before = page.script(SAID_SO_FAR)[0]
        backlog_under_way(page, lines_before, taps)
        page.key("\x1b")
        page.wait_exit()
        taken_in, ended, tasks = page.script(
            "return [window.__escapeTakenIn, window.__endedAt, window.__longTasks];")
        count, last = page.script(SAID_SO_FAR)
        print(f"Escape amid the backlog ended the game {ended - taken_in:.1f} ms after the "
              f"browser took it in, {count - lines_before} lines of the backlog said; long "
              f"tasks meanwhile (ms): {[round(d) for _, d in tasks]}")
        check(last != SAID_AT_THE_LAST_TAP, "the whole backlog was handed on before Escape")
        check(ended - taken_in < ESCAPE_IN_BACKLOG_WITHIN_MS, f"Escape typed amid the backlog "
              f"ended the game {ended - taken_in:.0f} ms after the browser took it in")
        check(tasks == [], f"long tasks while the backlog was handed on: "
              f"{[round(d) for _, d in tasks]} ms")
        no_console_errors(page, "with Escape amid a backlog of taps")
    finally:
        page.stop()


def input_during_the_blink_is_dropped(page, result, press):
    """The game was held as the winner's name began to blink (hold_when_said(*RESULT_WORDS)
    before the game): what press() types or taps meanwhile waits, and once the blink is
    over it is dropped, the result staying on the board."""
    words = Words(page)
    words.new()
    held_while(page, "the winner's blink", press)
    words.until("end of the winner's blink", lambda lines: GAME_OVER in lines)
    time.sleep(1.0)  # what was typed, had it been kept, would start a game now
    after = page.capture()
    same = ("message", "totals", "round", "cells", "throw_paper")
    check(after is not None and all(after[k] == result[k] for k in same),
          f"what came during the blink changed the final board: {describe(after)}", page)
    said = words.new()
    check(NEW_GAME not in said, f"what came during the blink started a game: {said}")


BLINKS = (MESSAGES["win"], MESSAGES["lost"])  # the results after which the winner blinks


def whole_game(site, read_board, golden, out):
    page = Page(site, read_board, out, "game").start()
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        page.hold_when_said(*RESULT_WORDS)
        result, board = play_whole_game(page)
        page.keep("result")
        if result in BLINKS:
            record_handed_keys(page)

            def keys():
                page.key("x", "1", "\r")
                check(handed_keys(page) == [(120, 0), (49, 0), (13, 0)],
                      "the keys typed during the blink did not reach the page")
            input_during_the_blink_is_dropped(page, board, keys)
        else:
            print(f"{result.strip()!r}: no winner blinks")
        page.key("\x1b")
        check(page.wait_exit() == 0, "Escape did not end the game")
        no_console_errors(page, "in a whole game")
    finally:
        page.stop()


# ---- touch, mouse and the phone's screen ----------------------------------------------------

PHONE_PORTRAIT = (390, 844, 3)
PHONE_LANDSCAPE = (844, 390, 3)
SMALL_PHONE = (320, 568, 2)

# Each screen (CSS pixels, device pixel ratio, a phone's or not), the whole enlargement the board
# must have there in device pixels per board pixel (the largest that fits the room the layout
# leaves it), and the layout.
SCREENS = [
    ((390, 844, 3, True), 9, "narrow"),    # 1152 of 1170 device pixels wide
    ((844, 390, 3, True), 9, "wide"),      # 1152 of 1170 high
    ((320, 568, 2, True), 4, "narrow"),    # 512 of 640 wide
    ((820, 1180, 2, True), 12, "narrow"),  # a tablet upright: 1536 of 1640 wide
    # Ratios that are not whole: counted in CSS pixels the board would be 384 and 256 px,
    # 7.5 and 3 device pixels a board pixel; at 1.5 the page's padding would also leave the
    # board half a device pixel off the grid.
    ((432, 960, 2.5, True), 8, "narrow"),  # 1024 of 1065 wide
    ((360, 740, 1.5, True), 4, "narrow"),  # 512 of 531 wide
    ((1000, 800, 1, False), 5, "wide"),    # a desktop window, the rules beside the board
]

MEASURE_PAGE = """
function box(id) { var b = document.getElementById(id).getBoundingClientRect();
                   return {left: b.left, top: b.top, right: b.right, bottom: b.bottom,
                           width: b.width, height: b.height}; }
var root = document.documentElement;
return {board: box('display'), controls: box('controls'), ratio: window.devicePixelRatio,
        width: window.innerWidth, height: window.innerHeight, scrollWidth: root.scrollWidth,
        clientWidth: root.clientWidth, rulesOpen: document.getElementById('rules').open,
        text: document.body.innerText};
"""


def shows_board_crisply(page, factor, still):
    """Whether a screenshot shows every board pixel of the frame the canvas holds, still, as
    a square of factor x factor device pixels of its own colour (the board may lie up to a
    device pixel from where its box says); the screen as taken when it does not."""
    shot = page.cdp("Page.captureScreenshot", {"format": "png"})
    check(page.frame() == still, "the canvas changed after the title had settled")
    screen = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    size = 128 * factor
    want = Image.frombytes("RGBA", (128, 128), still).convert("RGB").resize((size, size),
                                                                           Image.NEAREST)
    left, top, _, _ = page.box("display")
    ratio = page.script("return window.devicePixelRatio;")
    x, y = round(left * ratio), round(top * ratio)
    for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1), (-1, 0), (0, -1), (-1, -1), (1, -1), (-1, 1)):
        shown = screen.crop((x + dx, y + dy, x + dx + size, y + dy + size))
        if ImageChops.difference(shown, want).getbbox() is None:
            return None
    return screen.crop((x - 2, y - 2, x + size + 2, y + size + 2))


def check_crisp(page, name, factor, still):
    # The canvas holds a frame that no longer changes (the title has settled), but on a
    # loaded machine the screen may show the page's new layout late: a board drawn blurred
    # or off the device pixels shows so on every screenshot, a late one only until the
    # screen has caught up.
    deadline = time.monotonic() + WAIT_LIMIT
    while True:
        shown = shows_board_crisply(page, factor, still)
        if shown is None:
            return
        if time.monotonic() > deadline:
            break
        time.sleep(0.1)
    path = os.path.join(page.out, f"{page.name}_{name}_not_crisp.png")
    shown.save(path)
    raise Failure(f"{name}: the screen does not show the board as {factor} x {factor} squares "
                  f"of its pixels (the screen's board left in {path})")


def no_horizontal_scrolling(page, where):
    m = page.script(MEASURE_PAGE)
    check(m["scrollWidth"] <= m["clientWidth"],
          f"{where}: the page is {m['scrollWidth']} px wide on a {m['clientWidth']} px screen")


def check_screen(page, screen, factor, layout, still):
    """The board at the whole enlargement given, crisp (the canvas holding the frame still),
    on one screen with the controls; nothing scrolls sideways, the rules folded open or shut
    by the layout."""
    name = "x".join(str(v) for v in screen[:3])
    deadline = time.monotonic() + WAIT_LIMIT
    # The page lays itself out again once it has seen the new screen: the board's size and the
    # rules' folding (a phone turned keeps its enlargement, so the size alone does not tell).
    while True:
        m = page.script(MEASURE_PAGE)
        board = m["board"]
        got = board["width"] * m["ratio"] / 128
        laid_out = abs(got - factor) < 0.01 and m["rulesOpen"] == (layout == "wide")
        if laid_out or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    print(f"{name}: the board {board['width']:.1f} CSS px, {got:.2f} device pixels a board "
          f"pixel, the controls at {m['controls']['left']:.0f}, {m['controls']['top']:.0f}")
    check(abs(got - factor) < 0.01 and abs(board["height"] - board["width"]) < 0.01,
          f"{name}: the board is {board['width']} x {board['height']} CSS px, {got} device "
          f"pixels a board pixel, not {factor}")
    for part in ("board", "controls"):
        b = m[part]
        check(b["left"] >= 0 and b["top"] >= 0 and b["right"] <= m["width"] and
              b["bottom"] <= m["height"], f"{name}: the {part} is not all on the screen: {b}")
    if layout == "narrow":
        check(m["controls"]["top"] >= board["bottom"], f"{name}: the controls are not under "
              f"the board: {m['controls']}")
        check(not m["rulesOpen"], f"{name}: the rules are not folded on a narrow screen")
    else:
        check(m["controls"]["left"] >= board["right"], f"{name}: the controls are not beside "
              f"the board: {m['controls']}")
        check(m["rulesOpen"], f"{name}: the rules are folded on a wide screen")
    check_crisp(page, name, factor, still)
    check("tap the board or press any key" in m["text"],
          f"{name}: the page does not say how to start by touch and by key")
    no_horizontal_scrolling(page, name)
    page.script("document.getElementById('rules').open = true;")
    no_horizontal_scrolling(page, f"{name} with the rules open")
    page.script("document.getElementById('rules').open = arguments[0];", m["rulesOpen"])


def check_controls_are_named_buttons(page):
    for element_id, name in (("throw-button", "Throw"), ("new-game", "New game")):
        element = page.driver.find_element("id", element_id)
        check(element.tag_name == "button" and element.aria_role == "button" and
              element.accessible_name == name,
              f"#{element_id} is a {element.tag_name} ({element.aria_role}) named "
              f"{element.accessible_name!r}, not a button named {name!r}")


def check_board_takes_only_taps(page):
    """A finger on the board neither zooms, scrolls nor selects, and a long press (or the
    right button) opens no menu."""
    got = page.script("""
        var c = document.getElementById('display');
        var style = getComputedStyle(c);
        var menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
        return [style.touchAction, style.userSelect, !c.dispatchEvent(menu)];""")
    check(got == ["none", "none", True], f"the board's touch-action, user-select and menu "
          f"refused: {got}, not none, none, refused")


def phone_layouts(site, read_board, golden, out):
    (first, *others) = SCREENS
    page = Page(site, read_board, out, "layouts").start(screen=first[0])
    try:
        # Once the title has settled the canvas no longer changes: a screenshot shows what it
        # holds, however long it takes.
        still = golden[-1]
        wait_until("settled title", lambda: page.frame() == still)
        check_screen(page, *first, still)
        check_controls_are_named_buttons(page)
        check_board_takes_only_taps(page)
        # Turned, or another screen: the page lays itself out again.
        for screen, factor, layout in others:
            page.emulate(*screen)
            check_screen(page, screen, factor, layout, still)
        no_console_errors(page, "on every screen")
    finally:
        page.stop()


def whole_game_by_taps(site, read_board, golden, out, screen, name, blink):
    """A whole game by taps alone; with blink, taps made during the winner's blink (held)
    must leave the result on the board."""
    page = Page(site, read_board, out, name).start(screen=screen)
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        if blink:
            page.hold_when_said(*RESULT_WORDS)
        result, board = play_whole_game(page, TapHands(page))
        page.keep("result")
        if blink and result in BLINKS:
            input_during_the_blink_is_dropped(page, board, taps_during_the_blink(page))
        elif blink:
            print(f"{result.strip()!r}: no winner blinks")
        no_console_errors(page, "in a whole game by taps")
    finally:
        page.stop()


def phone_portrait_game(site, read_board, golden, out):
    whole_game_by_taps(site, read_board, golden, out, PHONE_PORTRAIT, "portrait", blink=True)


def phone_landscape_game(site, read_board, golden, out):
    whole_game_by_taps(site, read_board, golden, out, PHONE_LANDSCAPE, "landscape",
                       blink=False)


# Notes the fingers' downs and ups on the board as the page sees them (window.__pointers).
POINTER_TRAIL = """
window.__pointers = [];
['pointerdown', 'pointerup'].forEach(function(kind) {
  document.getElementById('display').addEventListener(kind, function(e) {
    window.__pointers.push(kind.slice(7) + (e.isPrimary ? ' first' : ' second'));
  }, true);
});
"""


def touch_controls(site, read_board, golden, out):
    page = Page(site, read_board, out, "controls").start(screen=SMALL_PHONE)
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        # The Throw button starts the game as Enter does.
        page.tap_element("throw-button")
        board = page.wait_for("the first throw", lambda b: b["message"] == MESSAGES["change"])

        # A second finger on the board while the first is down is no press: a finger on die
        # 3, a second one put down on die 5 and lifted, then the first lifted, mark die 3
        # alone, once.
        record_presses(page)
        page.script(POINTER_TRAIL)
        page.touch_two_fingers(page.board_point(*board_points.die(3)),
                               page.board_point(*board_points.die(5)))
        trail = page.script("return window.__pointers;")
        check(trail == ["down first", "down second", "up second", "up first"],
              f"the two fingers reached the board as {trail}")
        pressed = handed_presses(page)
        check(pressed == [board_points.die(3)], f"a finger on die 3 and a second one on die 5 "
              f"pressed {pressed}, not die 3 alone")
        page.wait_for("die 3 marked by the first finger",
                      lambda b: b["cursor"] == 3 and b["marks"] == [0, 0, 1, 0, 0])
        # Die 3 again: once the board shows this tap, it shows all the fingers did before.
        page.tap(*board_points.die(3))
        board = page.wait_for("die 3's mark taken back and no other die marked",
                              lambda b: b["cursor"] == 3 and b["marks"] == [0] * 5)

        # New game asks first; keeping on, or Escape, changes nothing, and keys typed while
        # it asks do not reach the game (Space and Enter would press its buttons).
        record_handed_keys(page)
        dialog_open = "return document.getElementById('confirm-new-game').open;"
        for keep in (lambda: page.tap_element("keep-playing"), lambda: page.key("\x1b")):
            page.tap_element("new-game")
            check(page.script(dialog_open), "New game does not ask first")
            page.key("l", "L", "1")
            keep()
            check(not page.script(dialog_open), "the question stays open")
            handed = handed_keys(page)
            check(handed == [], f"keys typed while New game asks reached the game: {handed}")
            time.sleep(0.3)
            after = page.capture()
            check(not page.ended(), "Escape on the question ended the game", page)
            check(after == board, f"the question changed the game: {describe(after)}", page)

        # Taps made during the computer's turn wait and are applied in order afterwards: die 2,
        # die 4, Throw leave the cursor under die 4 and round 2 thrown.
        def taps():
            for point in (board_points.die(2), board_points.die(4), board_points.THROW):
                page.tap(*point)
        page.hold_when_said(COMPUTERS_TURN)
        page.tap(*board_points.cell(board["dice"][0]))
        held_while(page, "the computer's turn", taps)
        board = page.wait_for("the taps applied", lambda b: b["round"] == 2 and b["message"] in
                              (MESSAGES["change"], MESSAGES["again"]))
        check(board["cursor"] == 4, f"the cursor is under die {board['cursor']}, not 4", page)

        # While the game asks "Throw again?", where the 0 key only answers no, the confirmed
        # New game answers first, then abandons the game (the question is played here by the
        # program's answer; no key reaches the game meanwhile).
        page.script("""
            window.__asks = Module._dadex_asks_throw_again;
            Module._dadex_asks_throw_again = function() { return 1; };""")
        page.tap_element("new-game")
        page.tap_element("keep-playing")
        check(handed_keys(page) == [], "New game kept off handed a key to the game")
        page.tap_element("new-game")
        page.tap_element("new-game-confirmed")
        handed = []
        wait_until("answer and key handed to the game",
                   lambda: handed.extend(handed_keys(page)) or len(handed) >= 2)
        page.script("Module._dadex_asks_throw_again = window.__asks;")
        check(handed == [(ord("n"), 0), (ord("0"), 0)],
              f"New game at the question handed {handed}, not an answer and then the 0 key")

        # Confirmed, New game abandons the game: round 1, nothing entered, no throw.
        page.tap_element("new-game")
        page.tap_element("new-game-confirmed")
        board = page.wait_for("a new game", lambda b: b["round"] == 1 and
                              b["message"] == MESSAGES["player"])
        check(board["totals"] == [0, 0] and all(c["plain"] for s in board["cells"] for c in s)
              and board["throw_paper"] == "yellow" and board["label"] == "1st ",
              f"New game left {describe(board)}", page)

        # Once Escape has ended the game, the buttons of the game are disabled: a tap on one
        # neither asks, nor hands a key, nor says anything.
        page.key("\x1b")
        page.wait_exit()
        controls_after_the_end(page)
        no_console_errors(page, "with the controls")
    finally:
        page.stop()


# The page's buttons that act on the game (the ended page's own Play again aside).
GAME_BUTTONS = ("throw-button", "new-game", "say-board")


def controls_after_the_end(page):
    said = Words(page)
    said.new()
    for button in GAME_BUTTONS:
        check(not page.driver.find_element("id", button).is_enabled(),
              f"#{button} is not disabled once the game has ended")
        page.tap_element(button)
        time.sleep(0.3)
        check(not page.script("return document.getElementById('confirm-new-game').open;"),
              f"a tap on #{button} asks about a new game once the game has ended")
        lines = said.new()
        check(lines == [], f"a tap on #{button} said {lines} once the game has ended")
        check(page.ended(), f"a tap on #{button} started the page again")
    print(f"once the game has ended, {', '.join(GAME_BUTTONS)} are disabled and do nothing")


def mouse_and_pen(site, read_board, golden, out):
    page = Page(site, read_board, out, "mouse").start()
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        page.tap(*board_points.TITLE, pointer="mouse")
        board = page.wait_for("the first throw", lambda b: b["message"] == MESSAGES["change"])
        # The left button marks die 3; the right one, the black band and the computer's
        # sheet do nothing; a pen marks die 5 and takes die 3's mark back.
        page.tap(*board_points.die(3), pointer="mouse")
        page.wait_for("die 3 marked", lambda b: b["cursor"] == 3 and b["marks"] == [0, 0, 1, 0, 0])
        left, top, width, _ = page.box("display")
        x, y = board_points.die(5)
        page.click_at(left + (x + 0.5) * width / 128, top + (y + 0.5) * width / 128,
                      button="right")
        page.tap(*board_points.BLACK_BAND, pointer="mouse")
        page.tap(*board_points.COMPUTERS_SHEET, pointer="mouse")
        page.tap(*board_points.die(5), pointer="pen")
        board = page.wait_for("die 5 marked", lambda b: b["cursor"] == 5)
        check(board["marks"] == [0, 0, 1, 0, 1], f"the marks are {board['marks']} after the "
              f"right button and a pen on die 5", page)
        page.tap(*board_points.die(3), pointer="pen")
        page.wait_for("die 3's mark taken back", lambda b: b["marks"] == [0, 0, 0, 0, 1])
        # The Throw button under the board is Enter: die 5 is thrown again.
        page.tap_element("throw-button")
        page.wait_for("the second throw", lambda b: b["label"] == "2nd ")
        no_console_errors(page, "with the mouse and a pen")
    finally:
        page.stop()


# Where a press lands near the edges of the dice and of the Player's cells, on the desktop by
# the mouse and on a phone whose CSS pixel is 2.625 device pixels, by touch.
EDGE_SCREENS = [(1000, 800, 1, False), (412, 915, 2.625, True)]
CATEGORY_NAMES = {1: "ones", 2: "twos", 3: "threes", 4: "fours", 5: "fives", 6: "sixes",
                  7: "Escalera", 8: "Ful", 9: "Poca", 10: "Grande", 11: "second Grande"}


def what_is_at(x, y):
    """What takes a press at board pixel (x, y) in play, of the dice and the Player's cells:
    ("die", i), ("cell", k) or None."""
    for i in range(1, 6):
        left, top, width, _ = board_points.die_box(i)
        if left <= x < left + width and y >= top:
            return ("die", i)
    for k in CATEGORY_NAMES:
        left, top, width, height = board_points.cell_box(k)
        if left <= x < left + width and top <= y < top + height:
            return ("cell", k)
    return None


def name_of(target):
    if target is None:
        return "a line"
    return f"die {target[1]}" if target[0] == "die" else f"the {CATEGORY_NAMES[target[1]]}"


def edge_presses(category):
    """Presses (board pixel x, y, and where in it across and down) in the first and in the
    last device pixel of the board pixels either side of edges of the dice and around the
    Player's cell of category (on its lines: a press on the cell would enter it)."""
    presses = []

    def across(a, y):  # the edge between columns a and a + 1
        presses.extend((x, y, (within, "middle")) for x in (a, a + 1)
                       for within in ("first", "last"))

    def down(x, a):  # the edge between rows a and a + 1
        presses.extend((x, y, ("middle", within)) for y in (a, a + 1)
                       for within in ("first", "last"))

    left, top, width, height = board_points.die_box(1)
    across(left + width - 1, top + height // 2)  # die 1's last column, the gap after it
    left, top, width, height = board_points.die_box(3)
    across(left - 1, top + height // 2)          # the gap, die 3's first column
    left, top, width, height = board_points.die_box(5)
    down(left + width // 2, top - 1)             # the status row, die 5's top row
    left, top, width, height = board_points.cell_box(category)
    for line in (left - 1, left + width):
        presses.extend((line, top + height // 2, (within, "middle"))
                       for within in ("first", "last"))
    for line in (top - 1, top + height):
        presses.extend((left + width // 2, line, ("middle", within))
                       for within in ("first", "last"))
    return presses


def wait_laid_out(page, screen):
    """Waits until the page has laid itself out on the screen emulated: the board a whole
    number of device pixels a board pixel, on the screen."""
    width, height, ratio, _ = screen

    def laid_out():
        r, inner, left, size = page.script("""
            var b = document.getElementById('display').getBoundingClientRect();
            return [window.devicePixelRatio, window.innerWidth, b.left, b.width];""")
        factor = size * r / 128
        return r == ratio and inner == width and left + size <= inner and \
            abs(factor - round(factor)) < 0.01
    wait_until(f"the board laid out on the {width} x {height} screen at {ratio}", laid_out)


def check_presses_landed(page, presses, where):
    """Each press reached the game as the board pixel it was made in: first what lies there,
    then the pixel itself."""
    got = handed_presses(page)
    check(len(got) == len(presses), f"{where}: {len(presses)} presses reached the game as "
          f"{len(got)}: {got}")
    for same in (lambda a, b: what_is_at(*a) == what_is_at(*b), lambda a, b: a == b):
        for (x, y, within), landed in zip(presses, got):
            check(same(landed, (x, y)), f"{where}: a press in board pixel ({x}, {y}) "
                  f"({within[0]} device pixel across, {within[1]} down), "
                  f"{name_of(what_is_at(x, y))}, reached the game as {landed}, "
                  f"{name_of(what_is_at(*landed))}")


def presses_at_edges(site, read_board, golden, out):
    page = Page(site, read_board, out, "edges").start(screen=EDGE_SCREENS[0])
    try:
        page.wait_for("the title", lambda b: b["title_blended"] > 0)
        board = first_key_throws(page)
        record_presses(page)
        for turn, screen in enumerate(EDGE_SCREENS, 1):
            where = "{} x {} at {}".format(*screen)
            if turn > 1:
                page.wait_for(f"round {turn}", lambda b, t=turn: b["round"] == t and
                              b["message"] == MESSAGES["player"])
                page.emulate(*screen)
                wait_laid_out(page, screen)
                page.key("\r")
                board = page.wait_for(f"the first throw of round {turn}", lambda b, t=turn:
                                      b["round"] == t and b["message"] == MESSAGES["change"])
            else:
                wait_laid_out(page, screen)
            category = next(d for d in board["dice"] if board["cells"][0][d - 1]["plain"])
            presses = edge_presses(category)
            # Then die 4's middle: the board shows every press before it taken once this one is.
            presses.append(board_points.die(4) + (("middle", "middle"),))
            for x, y, within in presses:
                page.press_at(*page.board_point(x, y, within))
            check_presses_landed(page, presses, where)
            cursor, marks = board["cursor"], list(board["marks"])
            for x, y, _ in presses:
                target = what_is_at(x, y)
                if target and target[0] == "die":
                    cursor = target[1]
                    marks[cursor - 1] ^= 1
            after = page.wait_for(f"{where}: the dice marked as the presses near their edges "
                                  f"say, the cursor under die {cursor}, marks {marks}",
                                  lambda b: b["cursor"] == cursor and b["marks"] == marks)
            check(after["cells"][0] == board["cells"][0], f"{where}: presses on the lines "
                  f"around the {CATEGORY_NAMES[category]} entered something", page)

            # With die 4's mark taken back (a die marked to throw again holds an entry off),
            # the cell's last device pixel across and down enters it.
            page.tap(*board_points.die(4))
            page.wait_for("die 4's mark taken back", lambda b: b["marks"] == [0] * 5)
            handed_presses(page)
            left, top, width, height = board_points.cell_box(category)
            corner = (left + width - 1, top + height - 1, ("last", "last"))
            page.press_at(*page.board_point(*corner))
            check_presses_landed(page, [corner], where)
            after = page.wait_for(f"{where}: the {CATEGORY_NAMES[category]} entered from the "
                                  f"cell's last device pixel",
                                  lambda b: not b["cells"][0][category - 1]["plain"])
            others = [CATEGORY_NAMES[k] for k, (was, now) in
                      enumerate(zip(board["cells"][0], after["cells"][0]), 1)
                      if k != category and was != now]
            check(others == [], f"{where}: the press on the {CATEGORY_NAMES[category]} changed "
                  f"other cells too: {others}", page)
            print(f"{where}: the presses at the edges of dice 1, 3 and 5 and "
                  f"around the {CATEGORY_NAMES[category]} taken by what lies there")
        no_console_errors(page, "with presses at the edges")
    finally:
        page.stop()


# ---- the board's words

# The lines the game has said since line `after`, as [number, text], from the page's log.
READ_WORDS = """
var after = arguments[0], lines = [];
document.querySelectorAll('#words-log p.said').forEach(function(p) {
  if (Number(p.dataset.n) > after) lines.push([Number(p.dataset.n), p.textContent]);
});
return lines;
"""


class Words:
    """The page's log of words, read line by line as the game says them."""

    def __init__(self, page):
        self.page, self.last = page, 0

    def new(self):
        lines = self.page.script(READ_WORDS, self.last)
        if lines:
            self.last = lines[-1][0]
        return [text for _, text in lines]

    def until(self, what, done):
        """Reads lines until done(lines read so far) holds; returns them."""
        deadline, lines = time.monotonic() + WAIT_LIMIT, []
        while time.monotonic() < deadline:
            lines += self.new()
            if done(lines):
                return lines
            time.sleep(0.02)
        raise Failure(f"no {what} within {WAIT_LIMIT:.0f} s; the words said {lines[-10:]}")


def wait_for_program(page):
    wait_until("start of the program",
               lambda: page.script("return !!(window.Module && Module.calledRun);"))


def focus_on_board(page, when):
    check(page.script("return document.activeElement === document.getElementById('display');"),
          f"the board lost the focus {when}")


def ax_nodes(page):
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    return {n["nodeId"]: n for n in tree["nodes"] if not n.get("ignored")}


def ax_value(node, key):
    return node.get(key, {}).get("value")


def ax_property(node, name):
    for p in node.get("properties", []):
        if p["name"] == name:
            return p["value"].get("value")
    return None


def ax_text(nodes, node):
    """The text of a node's StaticText descendants, in order."""
    text = []
    for child in node.get("childIds", []):
        c = nodes.get(child)
        if c is None:
            continue
        text.append(ax_value(c, "name") if ax_value(c, "role") == "StaticText" else ax_text(nodes, c))
    return " ".join(t for t in text if t)


def ax_find(nodes, role, name=None):
    found = [n for n in nodes.values() if ax_value(n, "role") == role and
             (name is None or (ax_value(n, "name") or "").startswith(name))]
    check(len(found) == 1, f"the accessibility tree has {len(found)} {role} nodes named {name!r}")
    return found[0]


def check_accessibility_tree(page, last_line):
    nodes = ax_nodes(page)
    log = ax_find(nodes, "log", "What the board shows")
    check(ax_property(log, "live") == "polite", f"the log is live {ax_property(log, 'live')!r}")
    check(last_line in ax_text(nodes, log), f"the log does not read {last_line!r}")
    alert = ax_find(nodes, "alert")
    check(ax_property(alert, "live") == "assertive",
          f"the urgent region is live {ax_property(alert, 'live')!r}")
    ax_find(nodes, "button", "Say the whole board")
    ax_find(nodes, "region", "The board in words")
    ax_find(nodes, "Canvas", "The Dadex board")
    print("accessibility tree: the log (polite), the urgent region (assertive), the button "
          "and the board by name")


WHOLE_BOARD_BEFORE_A_GAME = ["No game in play.", "Press any key to start a new game.",
                             "Cursor on die 1.", "Player sheet: everything open. Total 0.",
                             "Computer sheet: everything open. Total 0."]


def words_on_the_page(site, read_board, golden, out):
    page = Page(site, read_board, out, "words").start()
    try:
        wait_for_program(page)
        record_handed_keys(page)
        words = Words(page)

        # ? is the page's own key: the whole board is said, the game never sees the key.
        page.key("?")
        said = words.until("the whole board", lambda l: len(l) >= 5)
        check(said == WHOLE_BOARD_BEFORE_A_GAME, f"? said {said}")
        # The button says the same, clicked or pressed from the keyboard; the focus goes back
        # to the board and the key pressing it never reaches the game.
        page.driver.find_element("id", "say-board").click()
        check(words.until("the whole board", lambda l: len(l) >= 5) == WHOLE_BOARD_BEFORE_A_GAME,
              "the button did not say the whole board")
        focus_on_board(page, "after the button was clicked")
        page.script("document.getElementById('say-board').focus();")
        page.key("\r")
        check(words.until("the whole board", lambda l: len(l) >= 5) == WHOLE_BOARD_BEFORE_A_GAME,
              "Enter on the button did not say the whole board")
        focus_on_board(page, "after Enter on the button")
        handed = handed_keys(page)
        check(handed == [], f"the game was handed {handed}")
        check_accessibility_tree(page, WHOLE_BOARD_BEFORE_A_GAME[-1])

        # A first throw, then keys typed while the computer plays: each is said once its turn
        # is over, in the order typed, after the computer's turn said in order.
        page.key("x")
        said = words.until("the first throw", lambda l: any(t.startswith(("Offered", "Nothing",
                                                                          "Throw again", "Dormida"))
                                                            for t in l))
        check(said[:2] == ["New game.", "Round 1. Your turn."], f"the start key said {said}")
        offered = next((t for t in said if t.startswith("Offered: ")), None)
        if offered is None:
            raise Failure(f"no offer after the first throw ({said}); run again")
        category = offered[len("Offered: "):].split(", ")[0].rsplit(" ", 1)[0]
        page.hold_when_said(COMPUTERS_TURN)
        page.key({"ones": "1", "twos": "2", "threes": "3", "fours": "4", "fives": "5",
                  "sixes": "6"}[category])
        held_while(page, "the computer's turn", lambda: page.key("l", "l", "j"))
        said = words.until("the typed keys said after the computer's turn",
                           lambda l: sum(t.startswith("Cursor on die") for t in l) >= 3)
        turn = said.index("Round 1. The computer's turn.")
        mine = said.index("Round 2. Your turn. Press Enter to throw.")
        computer = said[turn + 1:mine]
        check(said[0].startswith(f"You entered {category}: ") and turn == 1,
              f"the entry and the computer's turn: {said[:2]}")
        check(computer[0].startswith("The computer threw ") and
              computer[-1].startswith("The computer entered ") and
              len(set(computer)) == len(computer),
              f"the computer's turn was said out of order or twice: {computer}")
        check(said[mine + 1:] == ["Cursor on die 2.", "Cursor on die 3.", "Cursor on die 2."],
              f"the keys typed during the computer's turn said {said[mine + 1:]}")
        focus_on_board(page, "while the words were said")
        no_console_errors(page, "with the board's words")
        page.key("\x1b")
        check(page.wait_exit() == 0, "Escape did not end the game")
    finally:
        page.stop()


def words_alone(site, read_board, golden, out):
    page = Page(site, read_board, out, "alone").start()
    try:
        wait_for_program(page)
        words = Words(page)
        seed = int(time.time() * 1000) % 100000
        print(f"the word player's seed {seed}")
        player = WordPlayer(seed)
        page.key("?")  # the whole board: where the cursor is
        player.hear(words.until("the whole board", lambda l: len(l) >= 5))
        started, keys = time.monotonic(), 0
        while not (player.over and player.result):
            page.key(player.next_key())
            keys += 1
            deadline = time.monotonic() + WAIT_LIMIT
            while not player.ready:
                if time.monotonic() > deadline:
                    raise Failure(f"no words answered its key within {WAIT_LIMIT:.0f} s: "
                                  f"{player.heard[-8:]}")
                player.hear(words.new())
                time.sleep(0.02)
        print(f"{player.result!r} from the words alone after {keys} keys and "
              f"{time.monotonic() - started:.0f} s: {len(player.entries)} entries, total "
              f"{player.total}")
        if not player.result.startswith("Dormida"):
            check(len(player.entries) == 11, f"the game ended after {player.entries}")
        urgent = page.script("return document.getElementById('words-urgent').textContent;")
        check(urgent == player.result, f"the urgent region reads {urgent!r}, not the result")
        nodes = ax_nodes(page)
        check(player.result in ax_text(nodes, ax_find(nodes, "alert")),
              "the accessibility tree does not read the result in the urgent region")
        focus_on_board(page, "during the game")
        no_console_errors(page, "in a game played from the words")
        page.key("\x1b")
        check(page.wait_exit() == 0, "Escape did not end the game")
    finally:
        page.stop()


SCENARIOS = {f.__name__: f for f in (title_and_escape, timed_title_and_escape,
                                     first_throw_and_cursor, queued_keys,
                                     whole_game, words_on_the_page, words_alone,
                                     phone_layouts, phone_portrait_game, phone_landscape_game,
                                     touch_controls, mouse_and_pen, presses_at_edges,
                                     keys_that_are_not_the_games,
                                     canvas_read_back, tap_backlog, timed_tap_backlog)}

if __name__ == "__main__":
    scenario, site, read_board, web_golden, out = sys.argv[1:6]
    os.makedirs(out, exist_ok=True)
    run_scenario(SCENARIOS[scenario], site, read_board, golden_frames(web_golden), out)
