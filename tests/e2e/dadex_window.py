"""The real dadex program in its window: started, typed at and clicked with xdotool and read
back with xwd and read_board. Used by the window tests and the program's benchmarks."""

import json
import os
import signal
import subprocess
import sys
import time

def as_shown(text):
    """The font has no punctuation: those characters are drawn (and read back) blank."""
    return "".join(c if c.isalnum() or c in " -" else " " for c in text)


MESSAGES = {
    "player": "        Player       ",
    "computer": "       Computer      ",
    "change": "       Change?       ",
    "turn": "        Turn?        ",
    "turned1": "You can choose 2 dice",
    "turned2": "  Which do you want? ",
    "win": "       You win!      ",
    "lost": "     You lost...     ",
    "draw": "        Draw!        ",
    "dormida": "       Dormida!      ",
    "again": "    Throw again?     ",
}
MESSAGES = {k: as_shown(v) for k, v in MESSAGES.items()}
RESULTS = {MESSAGES[k] for k in ("win", "lost", "draw", "dormida")}

BOARD_SIZE = 128

# How long a test waits for the board to reach a state, for the program to start or to end:
# generous, since a machine shared with other builds may take many times as long as a quiet
# one. Only the checks whose point is a time have bounds of their own (QUIT_BOUND, ...).
WAIT_LIMIT = 60.0
# How long a held program runs between two looks at its board (hold_when).
STEP_SECONDS = 0.005

KEY_NAMES = {"\r": "Return", " ": "space", "\x1b": "Escape", "\t": "Tab", "<": "Left",
             ">": "Right"}


class Failure(Exception):
    pass


class Missed(Failure):
    """A short pause the test meant to catch went by before the program could be held in it."""


class BoardFront:
    """What the window, the terminal and the page share: frames read back as boards with
    capture(), kept as PNG in `out`, and waited for. A subclass says how the game can have
    ended (end_reason) and what the frame is read from (surface); one whose program is a
    process of this machine names it (program_pid), and can then be held still."""

    surface = "frame"

    def end_reason(self):
        return None

    def program_pid(self):
        return None

    # ---- holding the program still, so that input surely arrives during a pause
    def hold(self):
        """Stops the program (SIGSTOP) and returns once every thread of it has stopped."""
        pid = self.program_pid()
        try:
            os.kill(pid, signal.SIGSTOP)
        except ProcessLookupError:
            return  # it has ended; what follows says so
        deadline = time.monotonic() + WAIT_LIMIT
        while not all_threads_stopped(pid):
            if time.monotonic() > deadline:
                raise Failure(f"the program (pid {pid}) did not stop")
            time.sleep(0.001)

    def release(self):
        try:
            os.kill(self.program_pid(), signal.SIGCONT)
        except ProcessLookupError:
            pass

    def still_capture(self):
        """The board of a held program, once the screen has caught up with it: two looks in
        a row that agree (what it wrote last may still be on its way to the screen). None
        when the program was held in the middle of drawing a frame."""
        last = self.capture()
        deadline = time.monotonic() + WAIT_LIMIT
        while time.monotonic() < deadline:
            board = self.capture()
            if board == last:
                return board
            last = board
        raise Failure(f"the {self.surface} of the held program did not settle")

    def hold_when(self, what, predicate, past):
        """Runs the program in short steps, each followed by a stop and a look at its board,
        until the board satisfies predicate: returns it with the program held. Whatever the
        machine's speed, a frame the program shows during a pause of its own is seen, since
        the pause goes on only while the program runs. Raises Missed, the program running
        again, when the board satisfies past first: the state has gone by."""
        deadline = time.monotonic() + WAIT_LIMIT
        self.hold()
        while True:
            board = self.still_capture()
            if board is not None and predicate(board):
                return board
            if board is not None and past(board):
                self.release()
                raise Missed(f"{what} went by: the {self.surface} showed {describe(board)}")
            reason = self.end_reason()
            if reason:
                raise Failure(f"{reason} while waiting for {what}")
            if time.monotonic() > deadline:
                self.release()
                path = self.keep("timeout")
                raise Failure(f"no {what} within {WAIT_LIMIT:.0f} s; the {self.surface} "
                              f"showed {describe(board)} (frame left in {path})")
            self.release()
            time.sleep(STEP_SECONDS)
            self.hold()

    def keep(self, label):
        """Keeps the present frame as a PNG in the output folder; returns its path."""
        path = os.path.join(self.out, f"{self.name}_{label}.png")
        self.capture(keep_png=path)
        return path

    def wait_for(self, what, predicate, timeout=WAIT_LIMIT, interval=0.0):
        deadline = time.monotonic() + timeout
        board = None
        while time.monotonic() < deadline:
            board = self.capture()
            if board is not None and predicate(board):
                return board
            reason = self.end_reason()
            if reason:
                raise Failure(f"{reason} while waiting for {what}")
            if interval:
                time.sleep(interval)
        path = self.keep("timeout")
        raise Failure(f"no {what} within {timeout} s; the {self.surface} showed "
                      f"{describe(board)} (frame left in {path})")


class Window(BoardFront):
    """One run of the program. Frames go to `out`; the last ones are kept as PNG."""

    surface = "window"

    def __init__(self, dadex, read_board, out, name="dadex"):
        self.dadex, self.read_board, self.out, self.name = dadex, read_board, out, name
        self.process = None
        self.window = None
        self.captures = 0

    # ---- the process
    def start(self, timeout=WAIT_LIMIT, env_extra=None, args=(), env_unset=(),
              move_to_corner=True):
        """Starts the program with these arguments, the environment changed by env_extra
        and without the variables named in env_unset; returns once its window is up (moved
        to the screen's corner unless move_to_corner is false)."""
        env = dict(os.environ)
        env.update(env_extra or {})
        for name in env_unset:
            env.pop(name, None)
        self.stderr_path = os.path.join(self.out, f"{self.name}_stderr.txt")
        self.stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen([self.dadex, *args], stdout=subprocess.DEVNULL,
                                        stderr=self.stderr, env=env)
        self.started = time.monotonic()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                self.stderr.close()
                with open(self.stderr_path) as said:
                    raise Failure(f"dadex exited at start with status "
                                  f"{self.process.returncode}: {said.read().strip()!r}")
            found = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid),
                                    "--name", "^openGL$"], capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                self.window = ids[0]
                break
            time.sleep(0.05)
        else:
            raise Failure("no window titled openGL came up")
        # No window manager: put the window wholly on the screen (unless its place is
        # what is tested) and give it the keys.
        if move_to_corner:
            subprocess.run(["xdotool", "windowmove", "--sync", self.window, "20", "20"],
                           capture_output=True)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], capture_output=True)
        return self

    def program_pid(self):
        return self.process.pid

    def stop(self):
        """Ends the program if it is still running (only the one this object started)."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process:
            self.stderr.close()

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"dadex still runs {timeout} s after Escape")

    # ---- keys
    def key(self, *chars):
        names = [KEY_NAMES.get(c, c) for c in chars]
        subprocess.run(["xdotool", "windowfocus", self.window], capture_output=True)
        result = subprocess.run(["xdotool", "key", "--delay", "20"] + names,
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"xdotool could not type {names}: {result.stderr.strip()}")

    # ---- the mouse
    def size(self):
        """The window's width and height as the X server has them now."""
        found = subprocess.run(["xdotool", "getwindowgeometry", self.window],
                               capture_output=True, text=True).stdout
        width, height = (int(v) for v in found.split("Geometry:")[1].split()[0].split("x"))
        return width, height

    def window_point(self, x, y):
        """The window pixel in the middle of board pixel (x, y), wherever the window shows
        it: the board at the largest whole factor that fits, centred."""
        width, height = self.size()
        factor = max(1, min(width // BOARD_SIZE, height // BOARD_SIZE))
        left = max(0, (width - factor * BOARD_SIZE) // 2)
        top = max(0, (height - factor * BOARD_SIZE) // 2)
        return left + x * factor + factor // 2, top + y * factor + factor // 2

    def click_at(self, x, y):
        """A click of the left button at window pixel (x, y)."""
        where = [str(x), str(y)]
        result = subprocess.run(["xdotool", "mousemove", "--window", self.window, *where,
                                 "click", "1"], capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"xdotool could not click at {where}: {result.stderr.strip()}")

    def tap(self, x, y):
        """A click of the left button in the middle of board pixel (x, y)."""
        self.click_at(*self.window_point(x, y))

    def flood(self, count, *points):
        """`count` clicks as fast as the X server takes them, in turn on each of these board
        pixels (the pointer moving between them when there are several); returns once the
        server has had them all. A held program finds them all waiting."""
        where = [str(v) for point in points for v in self.window_point(*point)]
        result = subprocess.run([os.environ["DADEX_CLICK_FLOOD"], self.window, str(count),
                                 *where], capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"click_flood could not click {count} times at {where}: "
                          f"{result.stderr.strip()}")

    def resize(self, width, height):
        """Gives the window this size, as a player dragging its edge would."""
        subprocess.run(["xdotool", "windowsize", "--sync", self.window, str(width),
                        str(height)], capture_output=True)
        if self.size() != (width, height):
            raise Failure(f"the window is {self.size()}, not {width} x {height}")

    # ---- the screen
    def capture(self, keep_png=False):
        """What the window shows now, as read_board's dictionary (None if unreadable)."""
        self.captures += 1
        dump = os.path.join(self.out, f"{self.name}_last.xwd")
        with open(dump, "wb") as f:
            if subprocess.run(["xwd", "-silent", "-id", self.window], stdout=f,
                              stderr=subprocess.DEVNULL).returncode != 0:
                return None
        args = [self.read_board, dump]
        if keep_png:
            args.append(keep_png)
        read = subprocess.run(args, capture_output=True, text=True)
        if read.returncode != 0:
            return None
        return json.loads(read.stdout)

    def end_reason(self):
        if self.process.poll() is None:
            return None
        return f"dadex ended (status {self.process.returncode})"


def run_scenario(scenario, *arguments):
    """What a scenario runner's main does: runs the scenario, prints "ok" or "FAIL: " and
    why, and ends the process with 0 or 1 for ctest."""
    try:
        scenario(*arguments)
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    print("ok")
    sys.exit(0)


def all_threads_stopped(pid):
    """Whether every thread of the process is stopped (or the process has gone)."""
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return True
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] not in ("T", "t", "Z", "X"):
                    return False
        except OSError:
            pass  # the thread has ended
    return True


def describe(board):
    if board is None:
        return "nothing readable"
    return (f"message {board['message']!r}, round {board['round']}, dice {board['dice']}, "
            f"totals {board['totals']}, Throw on {board['throw_paper']}")
