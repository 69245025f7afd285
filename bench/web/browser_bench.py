#!/usr/bin/env python3
"""Times the game's page in headless Chromium (run by run_browser_bench.sh).

    browser_bench.py SITE READ_BOARD OUTPUT_DIR [RUNS] [NAME=OTHER_SITE ...]

Every figure is set against a baseline measured in the same run, and the whole measurement
is repeated RUNS times (5 unless given), so that each figure is a range over the runs.
Further sites (the build before a change, say) are measured in the same runs, taking turns
with SITE, so that they meet the same load of the machine:
- what each page loads (every file of its folder, the icons included), raw and gzip -9,
  against the bare page below;
- the time from navigation to the first frame on the canvas, against a bare page with one
  canvas and a tiny script that puts one frame on it: every page with a warm cache (the
  files served as a static host serves files unchanged for long, the service worker
  installed where the page has one), the pages loaded in turn, the median of LOADS loads
  of each in every run; where the page has a service worker, also with the worker stopped
  before each load, as the browser stops it once the page has been left for a while;
- one repaint of the device that shows the whole frame again (convert it, put it on the
  canvas), and where the device repaints only the rows drawn, one of a die's rows, against a
  plain putImageData of a prepared frame in the same page;
- for SITE only: the first throw's wall time, from the key to its last frame, against its
  nominal 250 ms of pauses (25 faces of 10 ms), with the rows its frames put on average,
  and the main thread's busy time while the page waits for a key after the title, against
  the time while the title fades in.
"""

import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
from dadex_page import Page, Server, chromium  # noqa: E402
from dadex_window import MESSAGES  # noqa: E402

NOMINAL_THROW_MS = 250
REPAINTS = 2000
# The rows of the dice, which every rolling face repaints.
DIE_TOP, DIE_ROWS = 104, 20
LOADS = 10
# Files a static host has served unchanged for a long time are fresh in the browser's HTTP
# cache for long (a tenth of their age, without other headers): the pages are served so.
SERVED_UNCHANGED_S = 365 * 24 * 3600

# Before any script of the page: the time of every frame put on the canvas and how many rows
# it put, and the time of every key.
RECORDER = """
window.__frames = [];
window.__rows = [];
window.__keys = [];
var put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function() {
  window.__frames.push(performance.now());
  window.__rows.push(arguments.length > 6 ? arguments[6] : this.canvas.height);
  return put.apply(this, arguments);
};
document.addEventListener('keydown', function() { window.__keys.push(performance.now()); }, true);
"""

BARE_PAGE = """<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>bare</title><link rel="icon" href="data:,"></head>
<body>
<canvas id="display" width="128" height="128"></canvas>
<script src="bare.js"></script>
</body>
</html>
"""
BARE_SCRIPT = """var context = document.getElementById('display').getContext('2d');
var image = context.createImageData(128, 128);
for (var i = 3; i < image.data.length; i += 4) image.data[i] = 255;
context.putImageData(image, 0, 0);
"""


def sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def served_copy(site, into):
    """A copy of the folder whose files look long unchanged to the HTTP cache."""
    shutil.copytree(site, into)
    old = time.time() - SERVED_UNCHANGED_S
    for name in os.listdir(into):
        os.utime(os.path.join(into, name), (old, old))
    return into


def bare_site(into):
    os.makedirs(into)
    for name, text in (("index.html", BARE_PAGE), ("bare.js", BARE_SCRIPT)):
        with open(os.path.join(into, name), "w") as f:
            f.write(text)
    return served_copy(into, into + "-served")


class RecordedPage(Page):
    """A page whose frames and keys are recorded from before its own scripts run."""

    def __init__(self, site, read_board, out, name):
        super().__init__(site, read_board, out, name)
        self.has_worker = os.path.exists(os.path.join(site, "service-worker.js"))
        self.profile = tempfile.TemporaryDirectory(prefix="dadex-chromium-")
        self.server = Server(site)
        try:
            self.driver = chromium(self.profile.name)
        except Exception:
            self.server.stop()
            raise
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": RECORDER})
        self.driver.execute_cdp_cmd("Performance.enable", {})
        if self.has_worker:
            self.driver.execute_cdp_cmd("ServiceWorker.enable", {})

    def first_frame_stopped_ms(self):
        """The first frame when the service worker has been stopped, as the browser stops
        it once the page has been left for a while."""
        self.driver.execute_cdp_cmd("ServiceWorker.stopAllWorkers", {})
        return self.first_frame_ms()

    def first_frame_ms(self):
        self.driver.get(self.server.url + "index.html")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            frames = self.script("return window.__frames;")
            if frames:
                return frames[0]
            time.sleep(0.01)
        raise RuntimeError(f"no frame on the canvas of {self.name}")

    def warm_up(self):
        """Loads the page until its files are cached, its service worker (if any) included."""
        self.first_frame_ms()
        deadline = time.monotonic() + 10
        while self.has_worker and not self.script("return !!navigator.serviceWorker.controller;"):
            if time.monotonic() > deadline:
                raise RuntimeError(f"no service worker controls {self.name}")
            time.sleep(0.05)
        self.first_frame_ms()

    def repaint_against_put(self):
        """One repaint of the whole frame, one of a die's rows (None where the device always
        repaints the whole frame) and one plain putImageData, in microseconds."""
        return self.script(f"""
            var n = {REPAINTS};
            function each(f) {{
              var t0 = performance.now();
              for (var i = 0; i < n; i++) f();
              return (performance.now() - t0) / n * 1000;
            }}
            var whole = each(function() {{ Module._vorda_canvas_repaint(); }});
            var die = typeof _vorda_canvas_put_rows !== 'function' ? null :
                each(function() {{ Module._vorda_canvas_repaint({DIE_TOP}, {DIE_ROWS}); }});
            var ctx = document.getElementById('display').getContext('2d');
            var image = ctx.getImageData(0, 0, 128, 128);
            var put = each(function() {{ ctx.putImageData(image, 0, 0); }});
            return [whole, die, put];""")

    def busy_ms_per_s(self, seconds):
        def task_seconds():
            metrics = self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "TaskDuration")
        before, start = task_seconds(), time.monotonic()
        time.sleep(seconds)
        return (task_seconds() - before) * 1000 / (time.monotonic() - start)

    def first_throw_ms(self):
        """From the first frame after the first key (the key waits for the title's pause to
        end, as in the window) to the last frame of the throw it starts; also how long the
        key waited, and the rows each frame of the throw put."""
        self.script("window.__frames = []; window.__rows = []; window.__keys = [];")
        self.key("x")
        self.wait_for("the first throw's end", lambda b: b["message"] == MESSAGES["change"], 5)
        time.sleep(0.3)
        key = self.script("return window.__keys[0];")
        times, rows = self.script("return [window.__frames, window.__rows];")
        puts = [r for t, r in zip(times, rows) if t > key]
        frames = [t for t in times if t > key]
        return frames[-1] - frames[0], frames[0] - key, puts


def span(values, unit="", digits=1):
    low, high = min(values), max(values)
    if f"{low:.{digits}f}" == f"{high:.{digits}f}":
        return f"{low:.{digits}f}{unit}"
    return f"{low:.{digits}f} to {high:.{digits}f}{unit}"


def print_sizes(named_sites, bare):
    bare_gz = sum(r[2] for r in sizes(bare))
    for name, site in named_sites:
        rows = sizes(site)
        print(f"What the page loads, {name} (bytes):")
        print(f"  {'file':<24}{'raw':>10}{'gzip -9':>10}")
        for file, raw, packed in rows:
            print(f"  {file:<24}{raw:>10}{packed:>10}")
        total_raw, total_gz = sum(r[1] for r in rows), sum(r[2] for r in rows)
        print(f"  {'all':<24}{total_raw:>10}{total_gz:>10}   "
              f"{total_gz / bare_gz:.1f} x the bare page ({bare_gz} bytes), gzipped")


def measure_first_frames(pages, bare, runs):
    loads = {"bare": bare.first_frame_ms}
    for name, page in pages.items():
        loads[name] = page.first_frame_ms
        if page.has_worker:
            loads[f"{name}, worker stopped"] = page.first_frame_stopped_ms
    medians = {name: [] for name in loads}
    for _ in range(runs):
        times = {name: [] for name in loads}
        for _ in range(LOADS):
            for name, load in loads.items():
                times[name].append(load())
        for name in loads:
            medians[name].append(statistics.median(times[name]))
    print(f"Navigation to the first frame, warm cache, median of {LOADS} loads in each of "
          f"{runs} runs; the bare page: {span(medians['bare'], ' ms')}")
    for name in loads:
        if name == "bare":
            continue
        ratios = [m / b for m, b in zip(medians[name], medians["bare"])]
        print(f"  {name:<28}{span(medians[name], ' ms'):>20}   {span(ratios, ' x', 2)}")


def measure_repaints(pages, runs):
    results = {name: [] for name in pages}
    for _ in range(runs):
        for name, page in pages.items():
            results[name].append(page.repaint_against_put())
    print(f"One repaint against a plain putImageData of a prepared frame ({REPAINTS} of each "
          f"in a row, {runs} runs):")
    for name, rows in results.items():
        whole, die, put = ([r[i] for r in rows] for i in range(3))
        print(f"  {name:<12}putImageData {span(put, ' us')}")
        print(f"  {'':<12}the whole frame {span(whole, ' us')}: "
              f"{span([w / p for w, p in zip(whole, put)], ' x', 2)}")
        if None not in die:
            print(f"  {'':<12}a die's {DIE_ROWS} rows {span(die, ' us')}: "
                  f"{span([d / p for d, p in zip(die, put)], ' x', 2)}")


def measure_game(page):
    time.sleep(1)  # the title has begun
    title_busy = page.busy_ms_per_s(4)
    throw_ms, title_wait, puts = page.first_throw_ms()
    print(f"First throw: {throw_ms:.0f} ms from its first frame to its last against "
          f"{NOMINAL_THROW_MS} ms of pauses: {throw_ms / NOMINAL_THROW_MS:.2f} x (the key "
          f"waited {title_wait:.0f} ms for the title's pause to end); {len(puts)} frames put, "
          f"{statistics.mean(puts):.1f} rows each on average")
    time.sleep(0.5)
    waiting_busy = page.busy_ms_per_s(5)
    print(f"Main thread busy: {title_busy:.2f} ms/s while the title fades in, "
          f"{waiting_busy:.3f} ms/s while waiting for a key after it "
          f"({waiting_busy / title_busy:.3f} x)")


def main():
    site, read_board, out = sys.argv[1:4]
    rest = sys.argv[4:]
    runs = int(rest.pop(0)) if rest and "=" not in rest[0] else 5
    named_sites = [("this build", site)] + [tuple(arg.split("=", 1)) for arg in rest]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="dadex-bench-")
    pages = {}
    bare = None
    try:
        bare_folder = bare_site(os.path.join(work, "bare"))
        print_sizes(named_sites, bare_folder)
        bare = RecordedPage(bare_folder, read_board, out, "bench_bare")
        for i, (name, folder) in enumerate(named_sites):
            served = served_copy(folder, os.path.join(work, f"site{i}"))
            pages[name] = RecordedPage(served, read_board, out, f"bench_{i}")
        bare.warm_up()
        for page in pages.values():
            page.warm_up()
        measure_first_frames(pages, bare, runs)
        first = pages["this build"]
        for page in pages.values():
            page.first_frame_ms()
        measure_game(first)
        measure_repaints(pages, runs)
        errors = {name: page.console_errors() for name, page in pages.items()}
        errors = {name: e for name, e in errors.items() if e}
        for name, found in errors.items():
            print(f"console errors on {name} ({len(found)}), the first: {found[:3]}")
        if errors:
            return 1
    finally:
        for page in list(pages.values()) + [bare]:
            if page:
                page.stop()
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
