"""dadex-term in a real terminal emulator: a tmux pane of a private tmux server, typed at
with send-keys, its screen read back with its colours (capture-pane -e), turned into the
128 x 128 frame and read with read_board. Offers the same calls as the window tests' Window
and the browser tests' Page, so that their players run in the terminal unchanged."""

import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from dadex_window import WAIT_LIMIT, BoardFront, Failure  # noqa: E402

SIZE = 128
BOARD_COLUMNS, BOARD_ROWS = SIZE, SIZE // 2
UPPER_HALF, LOWER_HALF, FULL = "\u2580", "\u2584", "\u2588"
CUBE_LEVELS = [0, 95, 135, 175, 215, 255]

# The bytes a terminal sends for the keys the tests type.
KEY_BYTES = {"\r": b"\r", "\x1b": b"\x1b", "<": b"\x1b[D", ">": b"\x1b[C",
             "left": b"\x1b[D", "right": b"\x1b[C", "app_left": b"\x1bOD",
             "app_right": b"\x1bOC", "ctrl_c": b"\x03"}

SGR = re.compile(r"\x1b\[([0-9;]*)m")
_servers = 0


def cube_rgb(index):
    index -= 16
    return CUBE_LEVELS[index // 36], CUBE_LEVELS[index // 6 % 6], CUBE_LEVELS[index % 6]


def rgb565(rgb):
    r, g, b = rgb
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)


def canvas_rgba(word):
    """A colour word at the window's levels, as read_board --rgba reads a canvas."""
    return bytes([(word >> 11) * 255 // 32, (word >> 5 & 0x3F) * 255 // 64,
                  (word & 0x1F) * 255 // 32, 255])


def sgr_colour(codes, i):
    """The colour at codes[i] (after 38 or 48) and the index after it."""
    if codes[i] == 2:
        return tuple(codes[i + 1:i + 4]), i + 4
    if codes[i] == 5:
        n = codes[i + 1]
        return (cube_rgb(n) if 16 <= n <= 231 else ("index", n)), i + 2
    raise ValueError(f"a colour of an unknown form {codes}")


def parse_line(line):
    """A line of capture-pane -e as cells of (character, foreground, background); a colour is
    an (r, g, b) or None for the terminal's own."""
    cells, fg, bg, pos = [], None, None, 0
    while pos < len(line):
        m = SGR.match(line, pos)
        if m:
            codes = [int(c) if c else 0 for c in m.group(1).split(";")]
            i = 0
            while i < len(codes):
                code = codes[i]
                if code == 0:
                    fg = bg = None
                    i += 1
                elif code in (38, 48):
                    colour, i = sgr_colour(codes, i + 1)
                    fg, bg = (colour, bg) if code == 38 else (fg, colour)
                elif code == 39:
                    fg, i = None, i + 1
                elif code == 49:
                    bg, i = None, i + 1
                else:
                    i += 1  # an attribute that does not change a colour
            pos = m.end()
            continue
        cells.append((line[pos], fg, bg))
        pos += 1
    return cells


def screen_cells(text, columns, rows):
    lines = text.split("\n")[:rows]
    grid = []
    for line in lines:
        cells = parse_line(line)
        grid.append(cells + [(" ", None, None)] * (columns - len(cells)))
    while len(grid) < rows:
        grid.append([(" ", None, None)] * columns)
    return grid


def board_origin(columns, rows):
    return (columns - BOARD_COLUMNS) // 2, (rows - BOARD_ROWS) // 2


def frame_of(grid, columns, rows):
    """The 128 x 128 frame of colour words shown on the centred board, or a complaint."""
    left, top = board_origin(columns, rows)
    if left < 0 or top < 0:
        return None, "the terminal is smaller than the board"
    frame = [0] * (SIZE * SIZE)
    for r in range(BOARD_ROWS):
        for c in range(BOARD_COLUMNS):
            char, fg, bg = grid[top + r][left + c]
            if char == UPPER_HALF:
                upper, lower = fg, bg
            elif char == LOWER_HALF:
                upper, lower = bg, fg
            elif char == FULL:
                upper = lower = fg
            elif char == " ":
                upper = lower = bg
            else:
                return None, f"cell {c},{r} of the board shows {char!r}"
            if upper is None or lower is None or "index" in (upper[0], lower[0]):
                return None, f"cell {c},{r} of the board has no colour of the board"
            frame[2 * r * SIZE + c] = rgb565(upper)
            frame[(2 * r + 1) * SIZE + c] = rgb565(lower)
    return frame, None


def outside_board_is_blank(grid, columns, rows):
    left, top = board_origin(columns, rows)
    for r, line in enumerate(grid):
        for c, (char, fg, bg) in enumerate(line):
            inside = left <= c < left + BOARD_COLUMNS and top <= r < top + BOARD_ROWS
            if not inside and (char != " " or bg is not None):
                return f"cell {c},{r} outside the board shows {char!r} on {bg}"
    return None


class Terminal(BoardFront):
    """One run of dadex-term in a pane of its own tmux server. Frames go to `out`."""

    surface = "terminal"

    def __init__(self, program, read_board, out, name="term", size=(140, 70),
                 colorterm="truecolor"):
        self.program, self.read_board, self.out, self.name = program, read_board, out, name
        self.columns, self.rows = size
        self.colorterm = colorterm
        self.socket = None
        self.socket_path = None
        self.server_pid = None
        self.captures = 0
        self.files = os.path.join(out, name)

    # ---- the server and the pane
    def tmux(self, *args, check=True):
        done = subprocess.run(["tmux", "-L", self.socket, *args], capture_output=True)
        if check and done.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {done.stderr.decode().strip()}")
        return done.stdout.decode("utf-8", "replace")

    def start(self, args=(), env_extra=None, timeout=WAIT_LIMIT, env_unset=()):
        global _servers
        _servers += 1
        self.socket = f"dadex-test-{os.getpid()}-{_servers}"
        os.makedirs(self.files, exist_ok=True)
        for leftover in ("pid", "status", "stty_before", "stty_after", "stderr"):
            if os.path.exists(os.path.join(self.files, leftover)):
                os.remove(os.path.join(self.files, leftover))
        env = {k: v for k, v in os.environ.items() if k not in ("TMUX", "COLORTERM")}
        env.update({"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        if self.colorterm:
            env["COLORTERM"] = self.colorterm
        # What the program alone is given (a preloaded library must not reach tmux itself).
        env["DADEX_TEST_PID"] = str(os.getpid())
        command = ["env", *[f"--unset={k}" for k in env_unset],
                   *[f"{k}={v}" for k, v in (env_extra or {}).items()],
                   "sh", os.path.join(HERE, "in_pane.sh"), self.files, self.program, *args]
        done = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "new-session", "-d",
                               "-x", str(self.columns), "-y", str(self.rows), "-s", "game",
                               "--", *command], env=env, capture_output=True)
        if done.returncode != 0:
            raise Failure(f"tmux did not start: {done.stderr.decode().strip()}")
        try:
            self.server_pid, self.socket_path = self.tmux(
                "display-message", "-p", "#{pid} #{socket_path}").strip().split(" ", 1)
            self.server_pid = int(self.server_pid)
            deadline = time.monotonic() + timeout
            while not os.path.exists(os.path.join(self.files, "pid")):
                if time.monotonic() > deadline:
                    raise Failure("dadex-term did not start in the pane")
                time.sleep(0.01)
        except Failure:
            self.stop()
            raise
        self.pid = int(open(os.path.join(self.files, "pid")).read())
        self.started = time.monotonic()
        return self

    # `with Terminal(...).start() as t:` stops the server at the end, whatever happens.
    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()

    def stop(self):
        """Stops the tmux server this object started (and with it the program)."""
        if not self.socket:
            return
        self.tmux("kill-server", check=False)
        deadline = time.monotonic() + 5
        while self.server_pid and os.path.exists(f"/proc/{self.server_pid}") and \
                time.monotonic() < deadline:
            time.sleep(0.02)
        if self.server_pid and os.path.exists(f"/proc/{self.server_pid}"):
            os.kill(self.server_pid, 9)
        if self.socket_path and os.path.exists(self.socket_path):
            os.remove(self.socket_path)  # the server, gone, leaves its socket behind
        self.socket = None

    def pane(self, fmt):
        return self.tmux("display-message", "-p", "-t", "game", fmt).strip()

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "game", "-x", str(columns), "-y", str(rows))
        self.columns, self.rows = columns, rows

    # ---- the program
    def program_pid(self):
        return self.pid

    def running(self):
        """True while the program's process exists and has not ended."""
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            return False

    def status(self):
        path = os.path.join(self.files, "status")
        return int(open(path).read()) if os.path.exists(path) else None

    def wait_exit(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            status = self.status()
            if status is not None:
                return status
            time.sleep(0.005)
        raise Failure(f"dadex-term still runs {timeout} s later")

    def end_reason(self):
        status = self.status()
        return None if status is None else f"dadex-term ended (status {status})"

    def stderr(self):
        path = os.path.join(self.files, "stderr")
        return open(path).read() if os.path.exists(path) else ""

    def stty(self, when):
        return open(os.path.join(self.files, f"stty_{when}")).read()

    # ---- keys and clicks
    def send(self, data):
        self.tmux("send-keys", "-t", "game", "-H", *[f"{b:02x}" for b in data])

    def key(self, *chars):
        self.send(b"".join(KEY_BYTES.get(c, c.encode()) for c in chars))

    def origin(self):
        """The terminal's column and row (1-based) just before the board's top left cell."""
        return board_origin(self.columns, self.rows)

    def tap(self, x, y):
        """A click: a press and release of the left button on the cell that shows board pixel
        x, y (as the window's and the page's tap)."""
        left, top = board_origin(self.columns, self.rows)
        column, row = left + x + 1, top + y // 2 + 1
        self.send(f"\x1b[<0;{column};{row}M\x1b[<0;{column};{row}m".encode())

    # ---- the screen
    def text(self):
        return self.tmux("capture-pane", "-p", "-t", "game")

    def cells(self):
        """The screen's cells, once two looks in a row agree: tmux takes a repaint in from the
        terminal in pieces, and a look between two pieces sees half of the new frame (a
        result's message over the cells of the turn before it)."""
        shown = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "game")
        deadline = time.monotonic() + WAIT_LIMIT
        while time.monotonic() < deadline:
            again = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "game")
            if again == shown:
                break
            shown = again
        return screen_cells(shown, self.columns, self.rows)

    def capture(self, keep_png=False):
        """What the terminal shows now, as read_board's dictionary (None if unreadable)."""
        self.captures += 1
        frame, _ = frame_of(self.cells(), self.columns, self.rows)
        if frame is None:
            return None
        dump = os.path.join(self.out, f"{self.name}_last.rgba")
        with open(dump, "wb") as f:
            f.write(b"".join(canvas_rgba(w) for w in frame))
        args = [self.read_board, "--rgba", dump] + ([keep_png] if keep_png else [])
        read = subprocess.run(args, capture_output=True, text=True)
        if read.returncode != 0:
            return None
        return json.loads(read.stdout)

    def keep(self, label):
        """Keeps the frame as a PNG and the screen as text with its colours; returns the PNG."""
        path = os.path.join(self.out, f"{self.name}_{label}.png")
        if self.socket:
            with open(os.path.join(self.out, f"{self.name}_{label}.txt"), "w") as f:
                f.write(self.tmux("capture-pane", "-p", "-e", "-N", "-t", "game", check=False))
            self.capture(keep_png=path)
        return path
