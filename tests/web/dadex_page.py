"""The game's page in headless Chromium: served from the built folder by a private HTTP
server on 127.0.0.1, typed at through Selenium, tapped and clicked through the DevTools
protocol (on an emulated phone's screen too) and read back from the canvas with read_board. Offers the same calls as the window tests' Window, so that their players run
on the page unchanged; through hooks of the test's own in the page (PAGE_HOOKS) it also
holds the game in a pause and records every frame shown. Used by the browser tests and the
browser benchmark."""

import base64
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "scripts", "serve_folder.py")
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from dadex_window import WAIT_LIMIT, BoardFront, Failure  # noqa: E402

KEYS = {"\r": Keys.ENTER, "\x1b": Keys.ESCAPE, "left": Keys.ARROW_LEFT,
        "right": Keys.ARROW_RIGHT}
CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--window-size=1000,800"]

# The canvas's bytes as base64. Evaluated through the DevTools protocol, not WebDriver's
# execute_script: what execute_script returns stays in the page (a frame is 87 KB of base64,
# 131 MB of the page's heap after 1 500 frames).
READ_CANVAS = """(function() {
var d = document.getElementById('display').getContext('2d').getImageData(0, 0, 128, 128).data;
var s = '';
for (var i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
return btoa(s);
})()"""


# Test-only hooks, put into every document before the page's own scripts run
# (window.__dadexTest); the page itself has no such option.
# - A hold of the game's pauses: the page's clock (performance.now, the game's clock) stands
#   still and its timers that come due wait, so a pause of the game goes on for as long as
#   the test likes; keys and taps are still taken in, and queued by the game. The game can
#   be held at once (hold) or the moment it says a line holding some words (holdWhenSaid),
#   which it does as one of its pauses begins. Only pauses are held: a backlog of input the
#   game works through meanwhile goes on, in one slice, since the clock that ends a slice
#   stands still too.
# - A record of the canvas: with frames an array, each task of the page that put pixels on
#   the canvas adds [the page's clock at its first put, the canvas's bytes at its end], as
#   the screen shows them.
PAGE_HOOKS = """(function() {
var clock = performance.now.bind(performance);
var setTimer = window.setTimeout.bind(window), clearTimer = window.clearTimeout.bind(window);
var t = window.__dadexTest = {now: clock, held: false, heldAt: 0, heldFor: 0, due: new Map(),
                              holdOn: null, heldOn: null, frames: %s};
performance.now = function() { return (t.held ? t.heldAt : clock()) - t.heldFor; };
window.setTimeout = function(callback, delay) {
  var args = Array.prototype.slice.call(arguments, 2);
  var id = setTimer(function() {
    var run = function() { callback.apply(window, args); };
    if (t.held) t.due.set(id, run); else run();
  }, delay);
  return id;
};
window.clearTimeout = function(id) { t.due.delete(id); clearTimer(id); };
function fire(id) {
  var run = t.due.get(id);
  if (t.held || !run) return;
  t.due.delete(id);
  run();
}
t.hold = function() {
  if (!t.held) t.heldAt = clock();
  t.held = true;
};
t.release = function() {
  if (!t.held) return;
  t.heldFor += clock() - t.heldAt;
  t.held = false;
  t.due.forEach(function(run, id) { setTimer(function() { fire(id); }, 0); });
};
t.holdWhenSaid = function(words) {
  t.holdOn = words;
  t.heldOn = null;
  if (t.sayWrapped) return;
  var say = Module.sayBoardLine;
  Module.sayBoardLine = function(text, urgent) {
    say(text, urgent);
    if (t.holdOn && t.holdOn.some(function(w) { return text.indexOf(w) >= 0; })) {
      t.holdOn = null;
      t.heldOn = text;
      t.hold();
    }
  };
  t.sayWrapped = true;
};
var put = CanvasRenderingContext2D.prototype.putImageData, putting = false;
CanvasRenderingContext2D.prototype.putImageData = function() {
  put.apply(this, arguments);
  if (!t.frames || putting) return;
  var context = this, at = clock();
  putting = true;
  queueMicrotask(function() {
    putting = false;
    var c = context.canvas;
    if (t.frames) t.frames.push([at, context.getImageData(0, 0, c.width, c.height).data]);
  });
};
})();"""

# The frames recorded since the last call, each as [time, base64 of its bytes].
TAKE_FRAMES = """(function() {
var t = window.__dadexTest, taken = t.frames || [];
t.frames = [];
return taken.map(function(f) {
  var d = f[1], s = '';
  for (var i = 0; i < d.length; i += 8192)
    s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
  return [f[0], btoa(s)];
});
})()"""


def wait_until(what, condition, timeout=WAIT_LIMIT):
    """condition()'s value once it is true; fails when it is not within the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"no {what} within {timeout:.0f} s")
        time.sleep(0.02)


class Server:
    """A static HTTP server for one folder on a free port of 127.0.0.1."""

    def __init__(self, folder):
        self.process = subprocess.Popen([sys.executable, SERVE, folder, "--quiet"],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"http://127\.0\.0\.1:\d+/", line)
        if not found:
            self.stop()
            raise Failure(f"the HTTP server did not start: {line!r}")
        self.url = found.group(0)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


def chromium(user_data_dir):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    flags = CHROMIUM_FLAGS + [f"--user-data-dir={user_data_dir}"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page(BoardFront):
    """One visit of the page. Frames go to `out`; the last ones are kept as PNG."""

    surface = "canvas"

    def __init__(self, site, read_board, out, name="page"):
        self.site, self.read_board, self.out, self.name = site, read_board, out, name
        self.server = self.driver = None
        self.console = []
        self.captures = 0

    def start(self, path="index.html", screen=None, record=False, server=None):
        """Loads the page; screen (width, height, device pixel ratio, phone) emulates that
        screen before it loads, a phone's with touch (see emulate). With record, every frame
        the canvas shows from the first one is recorded (frames). server, if given, serves
        the page instead of a Server of the site (anything with a url and a stop())."""
        self.profile = tempfile.TemporaryDirectory(prefix="dadex-chromium-")
        self.server = server or Server(self.site)
        self.driver = chromium(self.profile.name)
        self.cdp("Page.addScriptToEvaluateOnNewDocument",
                 {"source": PAGE_HOOKS % ("[]" if record else "null")})
        self.touch = False
        if screen:
            self.emulate(*screen)
        self.driver.get(self.server.url + path)
        self.started = time.monotonic()
        return self

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def emulate(self, width, height, ratio, phone=True):
        """A screen of width x height CSS pixels at this device pixel ratio; a phone's is a
        mobile screen and takes touch, and tap() then touches it."""
        self.cdp("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                        "deviceScaleFactor": ratio,
                                                        "mobile": phone})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 5})
        self.touch = phone

    def stop(self):
        """Ends the browser and the server this object started."""
        if self.driver:
            self.console_messages()
            self.driver.quit()
            self.driver = None
        if self.server:
            self.server.stop()
            self.server = None
        with open(os.path.join(self.out, f"{self.name}_console.txt"), "w") as f:
            f.writelines(f"{m['level']}: {m['message']}\n" for m in self.console)

    def console_messages(self):
        self.console += self.driver.get_log("browser")
        return self.console

    def console_errors(self):
        return [m["message"] for m in self.console_messages() if m["level"] == "SEVERE"]

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def ended(self):
        return self.script("return document.body.classList.contains('ended');")

    def wait_exit(self, timeout=WAIT_LIMIT):
        """0 once the page says the game has ended (as the window's exit status)."""
        wait_until("word from the page that the game has ended", self.ended, timeout)
        return 0

    # ---- holding the game's pauses, so that input surely arrives during one (PAGE_HOOKS)
    def hold(self):
        """Holds the game in its pause: the page's clock and timers stand still until
        release, so the pause it is in (or the next one it begins) does not end; keys and
        taps still reach it, and wait in its queue."""
        self.script("window.__dadexTest.hold();")

    def release(self):
        self.script("window.__dadexTest.release();")

    def hold_when_said(self, *words):
        """Holds the game the moment it next says a line holding one of the words, as the
        pause the line is said at begins (see wait_held)."""
        self.script("window.__dadexTest.holdWhenSaid(arguments[0]);", list(words))

    def wait_held(self, what):
        """Waits until the game is held as hold_when_said asked; returns the line it said."""
        return wait_until(what, lambda: self.script(
            "var t = window.__dadexTest; return t.held && t.heldOn;"))

    def frames(self):
        """The frames recorded since the last call (start with record): the page's clock in
        ms as each was put, and its bytes, 128 x 128 x 4 of RGBA."""
        answer = self.cdp("Runtime.evaluate", {"expression": TAKE_FRAMES, "returnByValue": True})
        if "exceptionDetails" in answer:
            raise Failure(f"the recorded frames could not be read: {answer['exceptionDetails']}")
        return [(at, base64.b64decode(data)) for at, data in answer["result"]["value"]]

    # ---- keys
    def key(self, *chars):
        """Types the keys one after the other, as fast as the browser takes them."""
        ActionChains(self.driver).send_keys(*[KEYS.get(c, c) for c in chars]).perform()

    # ---- the pointer: CSS pixels of the viewport, as the DevTools protocol takes them
    def box(self, element_id):
        return self.script("var b = document.getElementById(arguments[0])"
                           ".getBoundingClientRect(); return [b.left, b.top, b.width, b.height];",
                           element_id)

    def touch_at(self, x, y):
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart",
                                              "touchPoints": [{"x": x, "y": y}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def touch_two_fingers(self, first, second):
        """A finger down at first (x, y), a second finger down at second and lifted, then the
        first lifted. (Chromium lifts the points a touchEnd names, all of them if it names
        none.)"""
        one = {"x": first[0], "y": first[1], "id": 1}
        two = {"x": second[0], "y": second[1], "id": 2}
        for kind, points in (("touchStart", [one]), ("touchStart", [one, two]),
                             ("touchEnd", [two]), ("touchEnd", [])):
            self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def click_at(self, x, y, pointer="mouse", button="left"):
        for kind, buttons in (("mousePressed", 1 if button == "left" else 2),
                              ("mouseReleased", 0)):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                  "button": button, "buttons": buttons,
                                                  "clickCount": 1, "pointerType": pointer})

    def press_at(self, x, y, pointer=None):
        if pointer is None and self.touch:
            self.touch_at(x, y)
        else:
            self.click_at(x, y, pointer or "mouse")

    def tap(self, x, y, pointer=None):
        """A finger's tap (on an emulated phone) or a click of the mouse's left button in the
        middle of board pixel (x, y); pointer "mouse" or "pen" says which."""
        self.press_at(*self.board_point(x, y), pointer)

    def board_point(self, x, y, within=("middle", "middle")):
        """The point of the viewport (CSS pixels) in board pixel (x, y): across and down,
        its middle ("middle"), or the middle of the "first" or the "last" device pixel whose
        middle lies in it, a tenth of a device pixel or more inside."""
        left, top, width, height = self.box("display")
        ratio = self.script("return window.devicePixelRatio;")
        return (self.within_pixel(left, width, x, within[0], ratio),
                self.within_pixel(top, height, y, within[1], ratio))

    @staticmethod
    def within_pixel(start, length, pixel, within, ratio):
        begin = start + pixel * length / 128
        end = start + (pixel + 1) * length / 128
        if within == "middle":
            return (begin + end) / 2
        if within == "first":
            device = math.ceil(begin * ratio - 0.4)
        else:
            device = math.floor(end * ratio - 0.6)
        return (device + 0.5) / ratio

    def tap_element(self, element_id):
        """A tap or a click in the middle of one of the page's elements."""
        left, top, width, height = self.box(element_id)
        self.press_at(left + width / 2, top + height / 2)

    # ---- the canvas
    def frame(self):
        """The canvas's pixels: 128 x 128 x 4 bytes of RGBA."""
        answer = self.driver.execute_cdp_cmd(
            "Runtime.evaluate", {"expression": READ_CANVAS, "returnByValue": True})
        if "exceptionDetails" in answer:
            raise Failure(f"the canvas could not be read: {answer['exceptionDetails']}")
        return base64.b64decode(answer["result"]["value"])

    def heap_bytes(self):
        """The page's JavaScript heap in use, after a garbage collection."""
        self.driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
        return self.driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"]

    def capture(self, keep_png=False, frame=None):
        """What the canvas shows now, as read_board's dictionary (None if unreadable)."""
        self.captures += 1
        dump = os.path.join(self.out, f"{self.name}_last.rgba")
        with open(dump, "wb") as f:
            f.write(frame if frame is not None else self.frame())
        args = [self.read_board, "--rgba", dump] + ([keep_png] if keep_png else [])
        read = subprocess.run(args, capture_output=True, text=True)
        if read.returncode != 0:
            return None
        return json.loads(read.stdout)

    def end_reason(self):
        return "the game ended" if self.ended() else None
