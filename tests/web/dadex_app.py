#!/usr/bin/env python3
"""The page as an app in headless Chromium (run by run_browser_test.sh): installed, offline
and updated. Each scenario serves its own copy of the page, in a folder of a private HTTP
server on 127.0.0.1, and starts its own browser.

    dadex_app.py SCENARIO SITE READ_BOARD WEB_GOLDEN OUTPUT_DIR [NEXT_SITE]

installable  served below a folder of its own, the page is controlled by its service worker;
             Chromium reports no installability error and no manifest error; the manifest
             names the game, starts in and is scoped to the page's folder, runs standalone,
             takes its colours from the board; every icon it lists loads and is as large as
             it says, the maskable one with the die inside the safe circle; the favicon
             holds 16 and 32 pixel pictures, the touch icon is 180 pixels and opaque
offline      once the service worker controls the page, with the server stopped, the page
             and the folder itself load again, also with a query added (as a shared link
             carries one), show the title and play a first throw
update       a page built with another version is put in the place of the first: the
             first visit after it still runs the old version whole, the second runs the
             new one, and the cache then holds the new version's files and no other
"""

import base64
import hashlib
import io
import json
import os
import re
import shutil
import socket
import sys
import tempfile
import time
import urllib.parse

from PIL import Image

from dadex_browser import (golden_frames, no_console_errors, title_step_of, wait_first_frame,
                           wait_for_program)
from dadex_page import Failure, Page, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from dadex_e2e import check, first_key_throws  # noqa: E402
from dadex_window import WAIT_LIMIT, run_scenario  # noqa: E402

# Where each scenario puts the page on its server: a folder, so that the page is seen to
# work under any path.
FOLDER = "dadex/"
# The colours of the board as the canvas shows them (5- and 6-bit levels v x 255 / 32, / 64).
BOARD_WORDS = (0x0000, 0x07E0, 0x001F, 0x07FF, 0xF800, 0xFFFF, 0xFFE0)
# What sharing a link to the page, or a messenger passing it on, may add to it.
SHARED_LINK_QUERY = "?from=a-shared-link&utm_source=chat"
# A maskable icon may be cut to any shape that keeps the circle of 40 % of its side.
SAFE_RADIUS = 0.4

FETCH_BYTES = """
var done = arguments[arguments.length - 1];
fetch(arguments[0]).then(function(r) { return r.arrayBuffer(); }).then(function(b) {
  var bytes = new Uint8Array(b), s = '';
  for (var i = 0; i < bytes.length; i += 8192)
    s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  done(btoa(s));
}, function(e) { done(null); });
"""

PROGRAM_VERSION = """
var at = Module._dadex_page_version(), text = '';
while (Module.HEAPU8[at]) text += String.fromCharCode(Module.HEAPU8[at++]);
return text;
"""

CACHED_DIGESTS = """
var name = arguments[0], keys = arguments[1];
return caches.open(name).then(function(cache) {
  return Promise.all(keys.map(function(key) {
    return cache.match(key).then(function(found) {
      if (!found) return null;
      return found.arrayBuffer().then(function(b) { return crypto.subtle.digest('SHA-256', b); })
        .then(function(d) {
          return Array.from(new Uint8Array(d)).map(function(x) {
            return ('0' + x.toString(16)).slice(-2); }).join('');
        });
    });
  }));
});
"""


def board_colour(word):
    return "#%02x%02x%02x" % ((word >> 11) * 255 // 32, ((word >> 5) & 0x3F) * 255 // 64,
                              (word & 0x1F) * 255 // 32)


def served_at_folder(site, name):
    """A server root with the page in FOLDER; returns the root and the page's folder."""
    root = tempfile.mkdtemp(prefix=f"dadex-{name}-")
    shutil.copytree(site, os.path.join(root, FOLDER))
    return root, os.path.join(root, FOLDER)


def site_version(site):
    with open(os.path.join(site, "service-worker.js")) as f:
        found = re.search(r"^const VERSION = '([^']+)';", f.read(), re.M)
    if not found:
        raise Failure(f"{site}/service-worker.js names no version")
    return found.group(1)


def wait_controlled(page):
    wait_until("service worker controlling the page",
               lambda: page.script("return navigator.serviceWorker.controller !== null;"))


def program_version(page):
    """The version of the program the page runs, once it runs."""
    wait_for_program(page)
    return page.script(PROGRAM_VERSION)


def fetched(page, url):
    data = page.driver.execute_async_script(FETCH_BYTES, url)
    check(data is not None, f"{url} does not load")
    return base64.b64decode(data)


def picture(page, url):
    data = fetched(page, url)
    try:
        return Image.open(io.BytesIO(data)), data
    except OSError:
        raise Failure(f"{url} is not a picture")


def check_maskable(icon, url):
    """Opaque, and everything but its ground inside the safe circle."""
    icon = icon.convert("RGBA")
    size = icon.size[0]
    ground = icon.getpixel((0, 0))
    check(ground[3] == 255, f"{url} is not opaque")
    centre, radius = size / 2, SAFE_RADIUS * size
    die = 0
    for y in range(size):
        for x in range(size):
            pixel = icon.getpixel((x, y))
            check(pixel[3] == 255, f"{url} is not opaque at {x},{y}")
            if pixel == ground:
                continue
            die += 1
            near_x = min(abs(x - centre), abs(x + 1 - centre))
            near_y = min(abs(y - centre), abs(y + 1 - centre))
            check(near_x ** 2 + near_y ** 2 <= radius ** 2,
                  f"{url}: the die reaches {x},{y}, outside the safe circle")
    check(die > size * size / 5, f"{url}: the die covers only {die} pixels")
    return "#%02x%02x%02x" % ground[:3]


def check_manifest_icons(page, manifest, manifest_url, palette):
    purposes = {}
    for entry in manifest.get("icons", []):
        url = urllib.parse.urljoin(manifest_url, entry["src"])
        icon, data = picture(page, url)
        width, height = (int(n) for n in entry["sizes"].split("x"))
        check(icon.size == (width, height),
              f"{url} is {icon.size[0]} x {icon.size[1]}, the manifest says {entry['sizes']}")
        check(entry.get("type") != "image/png" or data.startswith(b"\x89PNG"),
              f"{url} is not the PNG the manifest says")
        for purpose in entry.get("purpose", "any").split():
            purposes.setdefault(purpose, set()).add(width)
        if "maskable" in entry.get("purpose", ""):
            ground = check_maskable(icon, url)
            check(ground in palette, f"the maskable icon's ground {ground} is not the board's")
    check({192, 512} <= purposes.get("any", set()),
          f"the manifest lacks an icon of 192 or 512 pixels: {purposes}")
    check(512 in purposes.get("maskable", set()), "the manifest lacks a maskable 512 px icon")


def check_page_icons(page):
    links = page.script("""
        var icon = document.querySelector('link[rel="icon"]');
        var touch = document.querySelector('link[rel="apple-touch-icon"]');
        return [icon && icon.href, touch && touch.href];""")
    check(all(links), f"the page links no favicon or no touch icon: {links}")
    favicon, _ = picture(page, links[0])
    check(favicon.format == "ICO", f"the favicon is {favicon.format}, not ICO")
    sizes = sorted(favicon.info.get("sizes", []))
    check(sizes == [(16, 16), (32, 32)], f"the favicon holds pictures of {sizes}")
    for size in sizes:
        favicon.size = size
        check(favicon.convert("RGBA").getbbox() is not None, f"the {size} favicon is empty")
    touch, _ = picture(page, links[1])
    check(touch.size == (180, 180), f"the touch icon is {touch.size}, not 180 x 180")
    check(touch.convert("RGBA").getextrema()[3] == (255, 255), "the touch icon is not opaque")


def installable(site, read_board, golden, out, *_):
    root, _ = served_at_folder(site, "installable")
    page = Page(root, read_board, out, "installable").start(FOLDER)
    try:
        folder_url = page.server.url + FOLDER
        wait_controlled(page)
        errors = page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        check(errors.get("installabilityErrors") == [],
              f"Chromium reports installability errors: {errors}")
        answer = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
        check(answer.get("errors") == [], f"the manifest has errors: {answer.get('errors')}")
        manifest_url = answer["url"]
        check(manifest_url == folder_url + "manifest.webmanifest",
              f"the page links the manifest {manifest_url!r}")
        manifest = json.loads(answer["data"])

        check(manifest.get("name") == "Dadex", f"the manifest's name is {manifest.get('name')!r}")
        short = manifest.get("short_name", "")
        check(0 < len(short) <= 12, f"the short name {short!r} does not fit under an icon")
        description = manifest.get("description", "")
        check(description and "\n" not in description and "dice" in description,
              f"the description is {description!r}")
        for field in ("start_url", "scope"):
            url = urllib.parse.urljoin(manifest_url, manifest.get(field, ""))
            check(url == folder_url, f"{field} is {url}, not the page's folder {folder_url}")
        check(manifest.get("display") == "standalone", f"display is {manifest.get('display')!r}")
        palette = {board_colour(w) for w in BOARD_WORDS}
        for field in ("background_color", "theme_color"):
            check(manifest.get(field, "").lower() in palette,
                  f"{field} {manifest.get(field)!r} is not one of the board's colours {palette}")
        head = page.script("""
            var theme = document.querySelector('meta[name="theme-color"]');
            var description = document.querySelector('meta[name="description"]');
            return [theme && theme.content, description && description.content];""")
        check(head[0] and head[0].lower() == manifest["theme_color"].lower(),
              f"the page's theme colour {head[0]!r} is not the manifest's")
        check(head[1] and "dice" in head[1], f"the page's description is {head[1]!r}")

        check_manifest_icons(page, manifest, manifest_url, palette)
        check_page_icons(page)
        no_console_errors(page, "installed")
    finally:
        page.stop()
        shutil.rmtree(root)


def refused(url):
    address = urllib.parse.urlparse(url)
    try:
        socket.create_connection((address.hostname, address.port), timeout=1).close()
        return False
    except OSError:
        return True


def offline(site, read_board, golden, out, *_):
    root, _ = served_at_folder(site, "offline")
    page = Page(root, read_board, out, "offline").start(FOLDER)
    try:
        folder_url = page.server.url + FOLDER
        title_step_of(wait_first_frame(page), golden, page)
        wait_controlled(page)
        page.server.stop()
        check(refused(folder_url), "the server still answers after it was stopped")

        # The page, the folder, and the two as links shared through a messenger carry them,
        # with a query the page does not read; the last one plays.
        for url in (folder_url + "index.html", folder_url, folder_url + SHARED_LINK_QUERY,
                    folder_url + "index.html" + SHARED_LINK_QUERY):
            page.driver.get(url)
            check(page.script("return !!document.getElementById('display');"),
                  f"{url} does not load offline: the browser shows "
                  f"{page.script('return document.body.innerText;')[:200]!r}")
            title_step_of(wait_first_frame(page), golden, page)
            no_console_errors(page, f"loading {url} offline")
        first_key_throws(page)
        no_console_errors(page, "playing offline")
    finally:
        page.stop()
        shutil.rmtree(root)


def update(site, read_board, golden, out, next_site=None, *_):
    check(next_site and os.path.isdir(next_site),
          f"no second page to update to: {next_site!r} (scripts/web.sh --build-only "
          f"--version next)")
    old, new = site_version(site), site_version(next_site)
    check(old != new, f"both pages carry the version {old}")
    root, folder = served_at_folder(site, "update")
    page = Page(root, read_board, out, "update").start(FOLDER)
    try:
        folder_url = page.server.url + FOLDER
        check(program_version(page) == old, "the first page does not run its own version")
        wait_controlled(page)
        caches = page.script("return caches.keys();")
        check(len(caches) == 1 and caches[0].startswith(f"dadex-{old} "),
              f"after the first visit the caches are {caches}")

        # The new version is published in the same place, its files new there. (Copied with
        # their build times, a second page built before the first would look older: the
        # server would answer the service worker's update check, which asks for
        # service-worker.js if modified since the old one's time, with 304 Not Modified.)
        shutil.rmtree(folder)
        shutil.copytree(next_site, folder, copy_function=shutil.copy)

        page.driver.get(folder_url)
        title_step_of(wait_first_frame(page), golden, page)
        check(program_version(page) == old,
              "the first visit after publishing does not run the old version whole")
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            caches = page.script("return caches.keys();")
            if len(caches) == 1 and caches[0].startswith(f"dadex-{new} "):
                break
            check(time.monotonic() < deadline, f"the new version has not taken over the caches "
                  f"{WAIT_LIMIT:.0f} s later: {caches}")
            time.sleep(0.1)

        page.driver.get(folder_url)
        title_step_of(wait_first_frame(page), golden, page)
        check(program_version(page) == new, "the second visit does not run the new version")
        check(page.script("return caches.keys();") == caches, "the caches changed again")
        files = sorted(os.listdir(next_site))
        files.remove("service-worker.js")
        digests = page.script(CACHED_DIGESTS, caches[0], files + [folder_url])
        for name, digest in zip(files + ["the folder itself"], digests):
            disk = "index.html" if name == "the folder itself" else name
            with open(os.path.join(next_site, disk), "rb") as f:
                want = hashlib.sha256(f.read()).hexdigest()
            check(digest is not None, f"the cache lacks {name}")
            check(digest == want, f"the cache holds {name} of another version than the new one")
        no_console_errors(page, "after the update")
    finally:
        page.stop()
        shutil.rmtree(root)


SCENARIOS = {f.__name__: f for f in (installable, offline, update)}

if __name__ == "__main__":
    scenario, site, read_board, web_golden, out = sys.argv[1:6]
    os.makedirs(out, exist_ok=True)
    run_scenario(SCENARIOS[scenario], site, read_board, golden_frames(web_golden), out,
                 *sys.argv[6:])
