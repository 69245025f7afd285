"""The game's page in headless Chromium: served from the built folder by a private HTTP
server on 127.0.0.1, typed at through Selenium, tapped and clicked through the DevTools
protocol (on an emulated phone's screen too) and read back from the canvas with read_board. Offers the same calls as the window tests' Window, so that their players run
on the page unchanged. Used by the browser tests and the browser benchmark."""

import base64
import json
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
from dadex_window import BoardFront, Failure  # noqa: E402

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

    def start(self, path="index.html", screen=None):
        """Loads the page; screen (width, height, device pixel ratio, phone) emulates that
        screen before it loads, a phone's with touch (see emulate)."""
        self.profile = tempfile.TemporaryDirectory(prefix="dadex-chromium-")
        self.server = Server(self.site)
        self.driver = chromium(self.profile.name)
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

    def wait_exit(self, timeout):
        """0 once the page says the game has ended (as the window's exit status)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.ended():
                return 0
            time.sleep(0.02)
        raise Failure(f"the page does not say the game has ended {timeout} s after Escape")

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
        left, top, width, height = self.box("display")
        self.press_at(left + (x + 0.5) * width / 128, top + (y + 0.5) * height / 128, pointer)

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
