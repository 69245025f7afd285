"""Scenarios of the program's command line meeting the X server (run by run_e2e.sh).

bad_geometry    a -geometry X cannot make a window with ends with status 1 and one line
                naming it, before any window (a value of 100 000 digits by its first 40
                characters, marked as cut); a position alone, or from the far edges, places
                the window of the display's size there
huge_geometry   a -geometry larger than the game draws opens the window as large as it
                draws (one line says so), which stays up and costs no more memory than
                its pixels; GLUT's -indirect, which this X server cannot honour, ends with
                status 1 and one line
"""

import os
import re
import subprocess
import time

from dadex_window import MESSAGES, WAIT_LIMIT, Failure, Window
from desktop_e2e import LARGEST_DRAWN, check

BAD_GEOMETRIES = ("0x0", "100x0", "-5x-5", "garbage", "+99999+99999", "65536x65536",
                  "2147483648x200", "", "512x512+")
# A value far longer than any geometry, named by its first characters only.
OVERSIZED_GEOMETRY = "7" * 100000
NAMED_CHARACTERS = 40
# The complaint about it fits on a line of a wide terminal.
LONGEST_COMPLAINT = 160
# The private X server's screen (tests/support/xvfb.sh).
SCREEN = (640, 480)
# Each with where the window must land: left, top.
PLACES = (("+10+10", 10, 10), ("-0-0", SCREEN[0] - 128, SCREEN[1] - 128),
          ("200x300+30-20", 30, SCREEN[1] - 300 - 20))
HUGE_GEOMETRIES = ("32767x32767", "65535x65535", "16384x16384")
# The window's pixels, 4 bytes each, may be held a few times over (the GL driver's buffer
# and its copies); a window of the 16384 x 16384 asked for would cost 16 times as much.
PIXEL_BUFFERS = 3


def run_to_its_end(dadex, out, name, *args, timeout=WAIT_LIMIT):
    """Runs the program to its end; returns its status and what it said on stderr."""
    with open(os.path.join(out, f"{name}_stderr.txt"), "w+") as err:
        try:
            status = subprocess.run([dadex, *args], stdout=subprocess.DEVNULL, stderr=err,
                                    timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            raise Failure(f"dadex {' '.join(args)} still runs {timeout} s later")
        err.seek(0)
        return status, err.read()


def one_line(said):
    return said.count("\n") == 1 and said.endswith("\n")


def window_place(w):
    shown = subprocess.run(["xdotool", "getwindowgeometry", w.window], capture_output=True,
                           text=True).stdout
    found = re.search(r"Position: (-?\d+),(-?\d+).*Geometry: (\d+)x(\d+)", shown, re.S)
    check(found, f"no geometry for the window: {shown!r}")
    return tuple(int(v) for v in found.groups())


def bad_geometry(dadex, read_board, out):
    for value in BAD_GEOMETRIES:
        status, said = run_to_its_end(dadex, out, "bad", "-geometry", value)
        print(f"-geometry {value!r}: status {status}, said {said.strip()!r}")
        check(status == 1, f"-geometry {value!r}: status {status}, not 1")
        check(one_line(said) and f'"{value}"' in said,
              f"-geometry {value!r}: said {said!r}, not one line naming the value")
        check("X_CreateWindow" not in said, f"-geometry {value!r}: a window was tried: {said!r}")

    status, said = run_to_its_end(dadex, out, "oversized", "-geometry", OVERSIZED_GEOMETRY)
    print(f"-geometry of {len(OVERSIZED_GEOMETRY)} digits: status {status}, said "
          f"{said.strip()[:LONGEST_COMPLAINT]!r} ({len(said)} characters)")
    named = f'"{OVERSIZED_GEOMETRY[:NAMED_CHARACTERS]}"... (cut)'
    check(status == 1 and one_line(said) and named in said and len(said) <= LONGEST_COMPLAINT,
          f"-geometry of {len(OVERSIZED_GEOMETRY)} digits: status {status}, said "
          f"{len(said)} characters, not one short line naming its first {NAMED_CHARACTERS}")

    for value, left, top in PLACES:
        # No window manager moves it: the window stays where it was made.
        w = Window(dadex, read_board, out, "placed").start(args=("-geometry", value),
                                                           move_to_corner=False)
        try:
            x, y, width, height = window_place(w)
            print(f"-geometry {value}: {width} x {height} at {x}, {y}")
            want = (200, 300) if value.startswith("200x300") else (128, 128)
            check((width, height) == want, f"-geometry {value}: {width} x {height}, not {want}")
            check((x, y) == (left, top), f"-geometry {value}: at {x}, {y}, not {left}, {top}")
            w.key("\x1b")
            check(w.wait_exit(WAIT_LIMIT) == 0,
                  f"-geometry {value}: Escape did not end with status 0")
        finally:
            w.stop()


def peak_memory_kb(process):
    with open(f"/proc/{process.pid}/status") as f:
        return int(re.search(r"VmHWM:\s+(\d+) kB", f.read()).group(1))


def playing_peak_memory_kb(w, readable=False):
    """The program's peak memory once the title has been drawn and a throw made. A window
    the screen shows whole is read back until the throw has been made; one larger than the
    screen cannot be, so the throw is given its time."""
    if readable:
        w.wait_for("the title", lambda b: b["title_blended"] > 0)
        w.key("x")
        w.wait_for("the first throw's end", lambda b: b["message"] != MESSAGES["player"] and
                   b["title_blended"] == 0)
    else:
        time.sleep(1.0)
        w.key("x")
        time.sleep(1.5)
    check(w.process.poll() is None, f"the program ended (status {w.process.returncode})")
    return peak_memory_kb(w.process)


def huge_geometry(dadex, read_board, out):
    w = Window(dadex, read_board, out, "usual").start()
    try:
        usual = playing_peak_memory_kb(w, readable=True)
    finally:
        w.stop()
    allowed = PIXEL_BUFFERS * LARGEST_DRAWN * LARGEST_DRAWN * 4 // 1024
    for value in HUGE_GEOMETRIES:
        w = Window(dadex, read_board, out, "huge").start(args=("-geometry", value))
        try:
            _, _, width, height = window_place(w)
            peak = playing_peak_memory_kb(w)
            print(f"-geometry {value}: {width} x {height}, peak memory {peak} kB against "
                  f"{usual} kB at 128 x 128")
            check((width, height) == (LARGEST_DRAWN, LARGEST_DRAWN),
                  f"-geometry {value}: the window is {width} x {height}")
            check(peak - usual <= allowed, f"-geometry {value}: {peak - usual} kB more than "
                  f"at 128 x 128, over the {allowed} kB of {PIXEL_BUFFERS} buffers of pixels")
            w.key("\x1b")
            check(w.wait_exit(WAIT_LIMIT) == 0,
                  f"-geometry {value}: Escape did not end with status 0")
            w.stderr.close()
            said = open(w.stderr_path).read()
            made = f"{LARGEST_DRAWN}x{LARGEST_DRAWN}"
            check(one_line(said) and f'"{value}"' in said and made in said,
                  f"-geometry {value}: said {said!r}, not the one line of the size made")
        finally:
            w.stop()

    # The server offers no indirect GL: GLUT cannot make the window's context.
    status, said = run_to_its_end(dadex, out, "indirect", "-indirect")
    print(f"-indirect: status {status}, said {said.strip()!r}")
    check(status == 1 and one_line(said), f"-indirect: status {status}, said {said!r}")


SCENARIOS = {f.__name__: f for f in (bad_geometry, huge_geometry)}
