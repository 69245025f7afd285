#!/usr/bin/env python3
"""Times the game's page in headless Chromium (run by run_browser_bench.sh).

    browser_bench.py SITE READ_BOARD OUTPUT_DIR [RUNS]

Every figure is set against a baseline measured in the same run:
- what the page loads (index.html, dadex.js, dadex.wasm), raw and gzip -9, against the
  bare page;
- the time from navigation to the first frame on the canvas, against the time the same
  page with an empty canvas (no program) takes to finish loading;
- one repaint of the device (convert the frame, put it on the canvas) against a plain
  putImageData of a prepared frame;
- the first throw's wall time, from the key to its last frame, against its nominal
  250 ms of pauses (25 faces of 10 ms);
- the main thread's busy time while the page waits for a key after the title, against
  the time while the title fades in.
"""

import gzip
import os
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
from dadex_page import Page  # noqa: E402
from dadex_window import MESSAGES  # noqa: E402

NOMINAL_THROW_MS = 250
REPAINTS = 2000

# Before any script of the page: the time of every frame put on the canvas, and of every key.
RECORDER = """
window.__frames = [];
window.__keys = [];
var put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function() {
  window.__frames.push(performance.now());
  return put.apply(this, arguments);
};
document.addEventListener('keydown', function() { window.__keys.push(performance.now()); }, true);
"""


def sizes(site):
    rows = []
    for name in ("index.html", "dadex.js", "dadex.wasm"):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def empty_canvas_site(site):
    """The same page without the program: its canvas stays empty."""
    folder = tempfile.mkdtemp(prefix="dadex-empty-")
    with open(os.path.join(site, "index.html")) as f:
        html = f.read()
    html, found = re.subn(r"program\.src = 'dadex\.js';", "", html)
    assert found == 1, "the page no longer loads dadex.js as the benchmark expects"
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(html)
    return folder


def recorded_page(site, read_board, out, name):
    page = Page(site, read_board, out, name)
    page.profile = tempfile.TemporaryDirectory(prefix="dadex-chromium-")
    from dadex_page import Server, chromium
    page.server = Server(site)
    page.driver = chromium(page.profile.name)
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
    page.driver.execute_cdp_cmd("Performance.enable", {})
    return page


def first_frame_ms(page):
    page.driver.get(page.server.url + "index.html")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        frames = page.script("return window.__frames;")
        if frames:
            return frames[0]
        time.sleep(0.01)
    raise RuntimeError("no frame on the canvas")


def loaded_ms(page):
    page.driver.get(page.server.url + "index.html")
    return page.script("return performance.getEntriesByType('navigation')[0].loadEventEnd;")


def busy_ms_per_s(page, seconds):
    def task_seconds():
        metrics = page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")
    before, start = task_seconds(), time.monotonic()
    time.sleep(seconds)
    return (task_seconds() - before) * 1000 / (time.monotonic() - start)


def repaint_against_put(page):
    return page.script(f"""
        var n = {REPAINTS};
        var t0 = performance.now();
        for (var i = 0; i < n; i++) Module._vorda_canvas_repaint();
        var repaint = (performance.now() - t0) / n;
        var ctx = document.getElementById('display').getContext('2d');
        var image = ctx.getImageData(0, 0, 128, 128);
        t0 = performance.now();
        for (var i = 0; i < n; i++) ctx.putImageData(image, 0, 0);
        var put = (performance.now() - t0) / n;
        return [repaint, put];""")


def first_throw_ms(page):
    """From the first frame after the first key (the key waits for the title's pause to
    end, as in the window) to the last frame of the throw it starts."""
    page.script("window.__frames = []; window.__keys = [];")
    page.key("x")
    page.wait_for("the first throw's end", lambda b: b["message"] == MESSAGES["change"], 5)
    time.sleep(0.3)
    key = page.script("return window.__keys[0];")
    frames = [t for t in page.script("return window.__frames;") if t > key]
    return frames[-1] - frames[0], frames[0] - key


def main():
    site, read_board, out = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    os.makedirs(out, exist_ok=True)

    rows = sizes(site)
    print("What the page loads (bytes):")
    print(f"  {'file':<12}{'raw':>10}{'gzip -9':>10}")
    for name, raw, packed in rows:
        print(f"  {name:<12}{raw:>10}{packed:>10}")
    total_raw, total_gz = sum(r[1] for r in rows), sum(r[2] for r in rows)
    print(f"  {'all':<12}{total_raw:>10}{total_gz:>10}   "
          f"{total_gz / rows[0][2]:.1f} x the bare page, gzipped")

    empty = empty_canvas_site(site)
    try:
        base = recorded_page(empty, read_board, out, "bench_empty")
        try:
            empty_ms = statistics.median(loaded_ms(base) for _ in range(runs))
        finally:
            base.stop()
    finally:
        shutil.rmtree(empty)

    page = recorded_page(site, read_board, out, "bench")
    try:
        first = [first_frame_ms(page) for _ in range(runs)]
        frame_ms = statistics.median(first)
        print(f"Navigation to the first frame: {frame_ms:.1f} ms (median of {runs}); the page "
              f"with an empty canvas loads in {empty_ms:.1f} ms: {frame_ms / empty_ms:.2f} x")

        time.sleep(1)  # the page has loaded and the title has begun
        title_busy = busy_ms_per_s(page, 4)
        throw_ms, title_wait = first_throw_ms(page)
        print(f"First throw: {throw_ms:.0f} ms from its first frame to its last against "
              f"{NOMINAL_THROW_MS} ms of pauses: {throw_ms / NOMINAL_THROW_MS:.2f} x (the key "
              f"waited {title_wait:.0f} ms for the title's pause to end)")

        time.sleep(0.5)
        waiting_busy = busy_ms_per_s(page, 5)
        print(f"Main thread busy: {title_busy:.2f} ms/s while the title fades in, "
              f"{waiting_busy:.3f} ms/s while waiting for a key after it "
              f"({waiting_busy / title_busy:.3f} x)")

        repaints = [repaint_against_put(page) for _ in range(runs)]
        repaint = statistics.median(r[0] for r in repaints)
        put = statistics.median(r[1] for r in repaints)
        print(f"One repaint: {repaint * 1000:.1f} us against a plain putImageData of a "
              f"prepared frame {put * 1000:.1f} us: {repaint / put:.2f} x")
        errors = page.console_errors()
        if errors:
            print(f"console errors: {errors}")
            return 1
    finally:
        page.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
