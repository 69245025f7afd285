"""The real dadex program in its window: started, typed at and clicked with xdotool and read
back with xwd and read_board. Used by the window tests and the program's benchmarks."""

import json
import os
import subprocess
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

KEY_NAMES = {"\r": "Return", " ": "space", "\x1b": "Escape", "\t": "Tab", "<": "Left",
             ">": "Right"}


class Failure(Exception):
    pass


class BoardFront:
    """What the window and the page share: frames read back as boards with capture(), kept
    as PNG in `out`, and waited for. A subclass says how the game can have ended
    (end_reason) and what the frame is read from (surface)."""

    surface = "frame"

    def end_reason(self):
        return None

    def keep(self, label):
        """Keeps the present frame as a PNG in the output folder; returns its path."""
        path = os.path.join(self.out, f"{self.name}_{label}.png")
        self.capture(keep_png=path)
        return path

    def wait_for(self, what, predicate, timeout=10.0, interval=0.0):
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
    def start(self, timeout=10.0, env_extra=None, args=(), env_unset=(), move_to_corner=True):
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
    def tap(self, x, y):
        """A click of the left button in the middle of board pixel (x, y), wherever the
        window shows it: the board at the largest whole factor that fits, centred."""
        found = subprocess.run(["xdotool", "getwindowgeometry", self.window],
                               capture_output=True, text=True).stdout
        width, height = (int(v) for v in found.split("Geometry:")[1].split()[0].split("x"))
        factor = max(1, min(width // BOARD_SIZE, height // BOARD_SIZE))
        left = max(0, (width - factor * BOARD_SIZE) // 2)
        top = max(0, (height - factor * BOARD_SIZE) // 2)
        where = [str(left + x * factor + factor // 2), str(top + y * factor + factor // 2)]
        result = subprocess.run(["xdotool", "mousemove", "--window", self.window, *where,
                                 "click", "1"], capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"xdotool could not click at {where}: {result.stderr.strip()}")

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


def describe(board):
    if board is None:
        return "nothing readable"
    return (f"message {board['message']!r}, round {board['round']}, dice {board['dice']}, "
            f"totals {board['totals']}, Throw on {board['throw_paper']}")
