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

In the scenarios below, as in update, the two pages' index.html and dadex.js carry their
versions too (marked_copy), so that a page whose parts are of two versions is told; "whole"
means the page, its script and its program of one version.

torn_publish     the new version published but for its program (the old one still there):
                 its worker is refused and the caches stay the old version's, whose visits
                 go on whole; once the new program is there too, the next visit installs
                 the new version and the one after runs it whole from its own cache
deleted_cache    the version's cache deleted: the next visit online runs it whole and fills
                 the cache again with its files, and offline the page then loads and plays
one_file_missing the page, its script or its program deleted from the cache, a new version
                 on the server: the next visit runs one version whole, and the one after
                 the new version from its own cache
spoilt_program   the program spoilt in the cache: the next visit online runs the old version
                 whole from its mended cache, or, with the new version on the server, the
                 new one; so does the visit after
broken_version   a version published with a broken program: its page says it could not
                 load and offers to try again; once a version that mends it is published,
                 the broken page's visit still fails but the new version takes over, and
                 Try again runs it whole
failed_first_visit
                 a first visit with dadex.wasm answered 404, dadex.js 500, or either of
                 them garbage: the page says it could not load, offers to try again and
                 disables its buttons, and no version is installed; once the server serves
                 the page again, Try again loads it and it plays
"""

import base64
import hashlib
import http.server
import io
import json
import os
import re
import shutil
import socket
import sys
import tempfile
import threading
import time
import urllib.parse

from PIL import Image

from dadex_browser import golden_frames, no_console_errors, title_step_of, wait_first_frame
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


# ---- pages of two versions, each of whose files tells its version

# What a test adds to a copy of a built page so that its index.html and its dadex.js tell
# which version they are of (both builds hold the same bytes there; only the program, which
# reports its version, and the worker differ).
PAGE_MARK = "\n<!-- dadex-test-version: {} -->\n"
SCRIPT_MARK = "\nwindow.__dadexTestVersion = '{}';\n"
# A worker's line for one file: its name and the SHA-256 of its bytes.
DIGEST_LINE = r"^  '{}': '([0-9a-f]{{64}})',$"

# Which version each of the running page's parts is of: the page (its mark, a comment after
# its end), its script, its program (once it runs), and whether the page says it could not
# load.
RUNNING_PARTS = """
var parts = {page: null, script: window.__dadexTestVersion || null, program: null,
             unloaded: document.body.classList.contains('unloaded')};
document.childNodes.forEach(function(node) {
  var found = node.nodeType === Node.COMMENT_NODE && /dadex-test-version: (\\S+)/.exec(node.data);
  if (found) parts.page = found[1];
});
if (window.Module && Module.calledRun && Module._dadex_page_version) {
  var at = Module._dadex_page_version(), text = '';
  while (Module.HEAPU8[at]) text += String.fromCharCode(Module.HEAPU8[at++]);
  parts.program = text;
}
return parts;
"""

# The versions of the page's caches, oldest name first.
CACHE_VERSIONS = """
return caches.keys().then(function(names) {
  return names.filter(function(n) { return n.startsWith('dadex-'); })
              .map(function(n) { return n.slice('dadex-'.length).split(' ')[0]; });
});
"""

# What the cache of a version holds: {address: SHA-256 of the bytes}.
CACHE_HOLDS = """
var version = arguments[0];
return caches.keys().then(function(names) {
  var name = names.find(function(n) { return n.startsWith('dadex-' + version + ' '); });
  if (!name) return null;
  return caches.open(name).then(function(cache) {
    return cache.keys().then(function(requests) {
      return Promise.all(requests.map(function(r) {
        return cache.match(r).then(function(found) { return found.arrayBuffer(); })
          .then(function(b) { return crypto.subtle.digest('SHA-256', b); })
          .then(function(d) {
            return [r.url, Array.from(new Uint8Array(d)).map(function(x) {
              return ('0' + x.toString(16)).slice(-2); }).join('')];
          });
      }));
    });
  }).then(function(pairs) {
    var held = {};
    pairs.forEach(function(p) { held[p[0]] = p[1]; });
    return held;
  });
});
"""

# Harm done to the cache of a version (arguments[0]) from the page: the cache deleted, one
# of its files (arguments[1], an address) deleted, or spoilt (bytes that are no program).
HARM_CACHE = """
var version = arguments[0], url = arguments[1], harm = arguments[2];
return caches.keys().then(function(names) {
  var name = names.find(function(n) { return n.startsWith('dadex-' + version + ' '); });
  if (!name) return 'no cache of ' + version;
  if (harm === 'delete cache') return caches.delete(name).then(function() { return 'done'; });
  return caches.open(name).then(function(cache) {
    if (harm === 'delete file') return cache.delete(url);
    return cache.put(url, new Response('no program at all', {headers: {
        'Content-Type': 'application/wasm'}})).then(function() { return true; });
  }).then(function(done) { return done ? 'done' : 'no ' + url + ' in ' + name; });
});
"""

# Asks for a new version (as the page does at each visit) and waits until the worker found
# is installed or refused: 'redundant' when it is refused, 'no new worker' when none is
# found or it is refused at once, otherwise the state it has reached ('activated' for one
# already in charge).
UPDATE_OUTCOME = """
var done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then(function(r) {
  var before = r.active;
  function settled() {
    var worker = r.installing;
    if (r.active !== before) return 'activated';
    if (!worker) return r.waiting ? 'installed' : 'no new worker';
    return new Promise(function(resolve) {
      worker.addEventListener('statechange', function() {
        if (worker.state !== 'installing') resolve(worker.state);
      });
    });
  }
  return r.update().then(settled, settled);
}).then(done, function(e) { done('no registration: ' + e); });
"""


# Registers the page's worker (as the page does once its program has loaded or failed to)
# and waits for its install: 'activated' once it is in charge, 'redundant' when it is
# refused.
INSTALL_OUTCOME = """
var done = arguments[arguments.length - 1];
function over(worker) { return worker.state === 'redundant' || worker.state === 'activated'; }
navigator.serviceWorker.register('service-worker.js').then(function(r) {
  var worker = r.installing || r.waiting || r.active;
  if (over(worker)) return worker.state;
  return new Promise(function(resolve) {
    worker.addEventListener('statechange', function() {
      if (over(worker)) resolve(worker.state);
    });
  });
}).then(done, function(e) { done('redundant: ' + e); });
"""


def set_digest(folder, name):
    """Writes the SHA-256 of the folder's file into its worker's list, as the build would
    have for those bytes."""
    with open(os.path.join(folder, name), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    worker = os.path.join(folder, "service-worker.js")
    with open(worker) as f:
        text = f.read()
    text, found = re.subn(DIGEST_LINE.format(re.escape(name)),
                          lambda m: m.group(0).replace(m.group(1), digest), text, flags=re.M)
    check(found == 1, f"{worker} lists {name} {found} times")
    with open(worker, "w") as f:
        f.write(text)


def page_digests(folder):
    """The page's files in the folder (its worker aside), with the SHA-256 of each."""
    digests = {}
    for name in sorted(os.listdir(folder)):
        if name != "service-worker.js":
            with open(os.path.join(folder, name), "rb") as f:
                digests[name] = hashlib.sha256(f.read()).hexdigest()
    return digests


def marked_copy(site, into, version=None):
    """A copy of a built page whose index.html and dadex.js tell its version (the site's,
    or version, which its worker then carries too)."""
    shutil.copytree(site, into, copy_function=shutil.copy)
    version = version or site_version(site)
    if version != site_version(site):
        worker = os.path.join(into, "service-worker.js")
        with open(worker) as f:
            text = f.read().replace(f"const VERSION = '{site_version(site)}';",
                                    f"const VERSION = '{version}';")
        with open(worker, "w") as f:
            f.write(text)
    for name, mark in (("index.html", PAGE_MARK), ("dadex.js", SCRIPT_MARK)):
        with open(os.path.join(into, name), "a") as f:
            f.write(mark.format(version))
        set_digest(into, name)
    return into


class Publisher:
    """A server root whose FOLDER holds one version of the page at a time, put there as a
    host's publishing would, and marked copies of the two built pages (marked_copy) to put
    there: old (SITE's) and new (NEXT_SITE's)."""

    def __init__(self, name, site, next_site):
        self.place = tempfile.TemporaryDirectory(prefix=f"dadex-{name}-")
        self.root = os.path.join(self.place.name, "served")
        self.folder = os.path.join(self.root, FOLDER)
        self.old = marked_copy(site, os.path.join(self.place.name, "old"))
        self.new = marked_copy(next_site, os.path.join(self.place.name, "new"))
        self.old_version, self.new_version = site_version(site), site_version(next_site)
        check(self.old_version != self.new_version,
              f"both pages carry the version {self.old_version}")
        shutil.copytree(self.old, self.folder)

    def publish(self, page, leaving=()):
        """Puts the page in the folder, its files new there, but for those named in leaving,
        which stay as they were. (Copied with their build times, a page built before the one
        it replaces would look older: the server would answer the worker's update check,
        which asks for service-worker.js if modified since the old one's time, with 304 Not
        Modified.)"""
        for name in os.listdir(self.folder):
            if name not in leaving:
                os.remove(os.path.join(self.folder, name))
        for name in os.listdir(page):
            if name not in leaving:
                shutil.copy(os.path.join(page, name), os.path.join(self.folder, name))

    def broken_copy(self, version):
        """A copy of the new page whose program is broken as it was built (no program at
        all, and its worker's digest for it right): a version published broken."""
        into = marked_copy(self.new, os.path.join(self.place.name, version), version)
        with open(os.path.join(into, "dadex.wasm"), "wb") as f:
            f.write(b"no program at all")
        set_digest(into, "dadex.wasm")
        return into

    def remove(self):
        self.place.cleanup()


def running_parts(page):
    """Once the page runs its program, or says it could not load: the version of each of
    its parts (RUNNING_PARTS)."""
    return wait_until("the program running or the page saying it could not load", lambda: (
        lambda parts: parts if parts["program"] or parts["unloaded"] else None)(
            page.script(RUNNING_PARTS)))


def visit(page, url):
    """Loads the page anew; returns the versions its parts are of, once it runs or says it
    could not load."""
    page.driver.get(url)
    return running_parts(page)


def check_whole(parts, version, when):
    """The page, its script and its program all of this version."""
    check(not parts["unloaded"] and parts["page"] == parts["script"] == parts["program"] ==
          version, f"{when} the page runs {parts}, not version {version} whole")


def cache_versions(page):
    return page.script(CACHE_VERSIONS)


def wait_caches(page, versions, when):
    """Waits until the page's caches are those of the versions, and no other."""
    deadline = time.monotonic() + WAIT_LIMIT
    while True:
        found = cache_versions(page)
        if found == versions:
            return
        check(time.monotonic() < deadline, f"{when} the caches are of {found}, not of "
              f"{versions}, {WAIT_LIMIT:.0f} s later")
        time.sleep(0.1)


def check_cache_holds(page, version, folder, folder_url, when):
    """The cache of the version holds the page's files of that version, every one of them
    and nothing else: those of the folder the version was published from."""
    held = page.script(CACHE_HOLDS, version)
    want = {folder_url + name: digest for name, digest in page_digests(folder).items()}
    check(held is not None, f"{when} there is no cache of {version}")
    wrong = sorted(url[len(folder_url):] for url in set(held) | set(want)
                   if held.get(url) != want.get(url))
    check(not wrong, f"{when} the cache of {version} holds other bytes than its files, or "
          f"lacks them, for {wrong}")


def harm_cache(page, version, harm, url=None):
    done = page.script(HARM_CACHE, version, url, harm)
    check(done == "done", f"the cache could not be harmed ({harm}): {done}")


def update_outcome(page):
    page.driver.set_script_timeout(WAIT_LIMIT)
    return page.driver.execute_async_script(UPDATE_OUTCOME)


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


def two_versions(name, next_site, site):
    check(next_site and os.path.isdir(next_site),
          f"no second page to update to: {next_site!r} (scripts/web.sh --build-only "
          f"--version next)")
    return Publisher(name, site, next_site)


def first_visit(pages, read_board, out, name):
    """The old version's first visit, until its worker has filled its cache and controls
    the page; returns the page and the folder's address."""
    page = Page(pages.root, read_board, out, name).start(FOLDER)
    folder_url = page.server.url + FOLDER
    check_whole(running_parts(page), pages.old_version, "at the first visit")
    wait_controlled(page)
    wait_caches(page, [pages.old_version], "after the first visit")
    return page, folder_url


def update(site, read_board, golden, out, next_site=None, *_):
    pages = two_versions("update", next_site, site)
    page, folder_url = first_visit(pages, read_board, out, "update")
    try:
        old, new = pages.old_version, pages.new_version
        pages.publish(pages.new)
        check_whole(visit(page, folder_url), old, "at the first visit after publishing")
        title_step_of(wait_first_frame(page), golden, page)
        wait_caches(page, [new], "after the first visit after publishing")
        check_whole(visit(page, folder_url), new, "at the second visit after publishing")
        title_step_of(wait_first_frame(page), golden, page)
        check(cache_versions(page) == [new], "the caches changed again")
        check_cache_holds(page, new, pages.new, folder_url, "after the update")
        no_console_errors(page, "after the update")
    finally:
        page.stop()
        pages.remove()


def torn_publish(site, read_board, golden, out, next_site=None, *_):
    """The new version's worker on the server before its program: refused, and the old
    version goes on whole until the new one is there whole, which then takes over."""
    pages = two_versions("torn", next_site, site)
    page, folder_url = first_visit(pages, read_board, out, "torn")
    try:
        old, new = pages.old_version, pages.new_version
        pages.publish(pages.new, leaving=("dadex.wasm",))
        check_whole(visit(page, folder_url), old, "with the new version half published")
        outcome = update_outcome(page)
        print(f"the half-published version's worker: {outcome}")
        check(outcome in ("redundant", "no new worker"),
              f"the half-published version's worker was not refused: {outcome}")
        check(cache_versions(page) == [old], f"with the new version half published the "
              f"caches are of {cache_versions(page)}")
        check_cache_holds(page, old, pages.old, folder_url, "with the new version half published")

        pages.publish(pages.new)
        check_whole(visit(page, folder_url), old, "at the first visit once it is all there")
        wait_caches(page, [new], "once the new version is all there")
        check_whole(visit(page, folder_url), new, "at the second visit once it is all there")
        check_cache_holds(page, new, pages.new, folder_url, "once the new version took over")
    finally:
        page.stop()
        pages.remove()


def deleted_cache(site, read_board, golden, out, next_site=None, *_):
    """The version's cache deleted: the next visit online fills it again, and the page then
    plays offline."""
    pages = two_versions("deleted", next_site, site)
    page, folder_url = first_visit(pages, read_board, out, "deleted")
    try:
        old = pages.old_version
        harm_cache(page, old, "delete cache")
        check_whole(visit(page, folder_url), old, "at the visit after the cache was deleted")
        wait_until("the cache filled again", lambda: page.script(CACHE_HOLDS, old))
        check_cache_holds(page, old, pages.old, folder_url, "after a visit online")
        page.server.stop()
        check_whole(visit(page, folder_url), old, "offline")
        first_key_throws(page)
    finally:
        page.stop()
        pages.remove()


# A file deleted from the old version's cache while the new version is on the server.
MISSING_FILES = ("dadex.wasm", "index.html", "dadex.js")


def one_file_missing(site, read_board, golden, out, next_site=None, *_):
    """With a file missing from the version's cache and the new version on the server, a
    visit never mixes the two: it is the old version whole, or the new one, whose own
    worker then takes over."""
    for missing in MISSING_FILES:
        pages = two_versions("missing", next_site, site)
        page, folder_url = first_visit(pages, read_board, out, "missing")
        try:
            old, new = pages.old_version, pages.new_version
            harm_cache(page, old, "delete file", folder_url + missing)
            pages.publish(pages.new)
            parts = visit(page, folder_url)
            print(f"{missing} missing from the cache, the new version on the server: "
                  f"the page ran {parts}")
            check(parts["page"] == parts["script"] == parts["program"],
                  f"with {missing} missing from the cache the page ran {parts}")
            wait_caches(page, [new], f"with {missing} missing from the old version's cache")
            check_whole(visit(page, folder_url), new, f"with {missing} missing, a visit later")
            check_cache_holds(page, new, pages.new, folder_url, f"with {missing} missing")
        finally:
            page.stop()
            pages.remove()


def spoilt_program(site, read_board, golden, out, next_site=None, *_):
    """The program spoilt in the version's cache: the next visit online runs a version
    whole, the old one with the server unchanged (its cache mended), the new one once it is
    on the server."""
    for published in (False, True):
        pages = two_versions("spoilt", next_site, site)
        page, folder_url = first_visit(pages, read_board, out, "spoilt")
        try:
            old, new = pages.old_version, pages.new_version
            harm_cache(page, old, "spoil file", folder_url + "dadex.wasm")
            if published:
                pages.publish(pages.new)
            version = new if published else old
            where = f"with the program spoilt and {'the new' if published else 'no new'} " \
                    f"version on the server"
            check_whole(visit(page, folder_url), version, where)
            wait_caches(page, [version], where)
            check_whole(visit(page, folder_url), version, f"{where}, a visit later")
            check_cache_holds(page, version, pages.new if published else pages.old,
                              folder_url, where)
        finally:
            page.stop()
            pages.remove()


def check_says_unloaded(page, when):
    notice = page.script("return document.body.classList.contains('unloaded') && "
                         "document.getElementById('unloaded').innerText;")
    check(notice and "could not load" in notice, f"{when} the page shows {notice!r}, not that "
          f"the game could not load")
    again = page.driver.find_element("id", "try-again")
    check(again.is_displayed() and again.is_enabled() and again.accessible_name == "Try again",
          f"{when} the page offers no button to try again")


def broken_version(site, read_board, golden, out, next_site=None, *_):
    """A version published with a broken program: its page says it could not load, and once
    a version that mends it is on the server, that one takes over, the page still broken:
    the next visit runs it."""
    pages = two_versions("broken", next_site, site)
    page, folder_url = first_visit(pages, read_board, out, "broken")
    try:
        broken, new = pages.new_version + "-broken", pages.new_version
        pages.publish(pages.broken_copy(broken))
        check_whole(visit(page, folder_url), pages.old_version, "with a broken version published")
        wait_caches(page, [broken], "with a broken version published")
        parts = visit(page, folder_url)
        check(parts["unloaded"] and parts["page"] == broken, f"the broken version ran {parts}")
        check_says_unloaded(page, "with the broken version")

        pages.publish(pages.new)
        parts = visit(page, folder_url)
        check(parts["unloaded"], f"the broken version's cache ran {parts}")
        check_says_unloaded(page, "with the mending version on the server")
        wait_caches(page, [new], "with the mending version on the server")
        page.script("window.__notReloaded = true;")
        page.driver.find_element("id", "try-again").click()
        wait_until("the page loaded again by Try again",
                   lambda: not page.script("return window.__notReloaded === true;"))
        check_whole(running_parts(page), new, "after Try again")
        check_cache_holds(page, new, pages.new, folder_url, "after the mending version")
    finally:
        page.stop()
        pages.remove()


class FaultyServer:
    """A static HTTP server for one folder on a free port of 127.0.0.1, in a thread of the
    test, that answers the paths in `faults` with their status instead of the file."""

    def __init__(self, folder):
        self.faults = {}
        faults = self.faults

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                                  **{".wasm": "application/wasm",
                                     ".webmanifest": "application/manifest+json"})

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def send_head(self):
                status = faults.get(urllib.parse.urlsplit(self.path).path)
                if status:
                    self.send_error(status)
                    return None
                return super().send_head()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


# A first visit whose program does not arrive: a file answered with an error, or with
# bytes that are neither program nor script.
FAILED_FIRST_VISITS = (("dadex.wasm", 404), ("dadex.js", 500), ("dadex.wasm", b"\0asm garbage"),
                       ("dadex.js", b"garbage that is no script ((("))


def failed_first_visit(site, read_board, golden, out, *_):
    """The program not served as it should be at the first visit: the page says it could not
    load and offers to try again, installs nothing, and once the server serves the program
    again, Try again loads the page and it plays."""
    for name, fault in FAILED_FIRST_VISITS:
        root, folder = served_at_folder(site, "failed")
        server = FaultyServer(root)
        kept = os.path.join(root, name)
        shutil.copy(os.path.join(folder, name), kept)
        if isinstance(fault, int):
            server.faults["/" + FOLDER + name] = fault
        else:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(fault)
        page = Page(root, read_board, out, "failed").start(FOLDER, server=server)
        try:
            where = f"with {name} answered {fault}"
            check_says_unloaded(page, where)
            check(not page.script("return !!(window.Module && Module.calledRun);"),
                  f"{where} the program ran")
            check_buttons_disabled(page, where)
            page.driver.set_script_timeout(WAIT_LIMIT)
            installed = page.driver.execute_async_script(INSTALL_OUTCOME)
            check(installed.startswith("redundant") and page.script(CACHE_VERSIONS) == [],
                  f"{where} the version was installed: {installed}, caches "
                  f"{page.script(CACHE_VERSIONS)}")
            print(f"{where}: the page says the game could not load")

            server.faults.clear()
            shutil.copy(kept, os.path.join(folder, name))
            page.script("window.__notReloaded = true;")
            page.driver.find_element("id", "try-again").click()
            wait_until("the page loaded again by Try again",
                       lambda: not page.script("return window.__notReloaded === true;"))
            parts = running_parts(page)
            check(not parts["unloaded"], f"{where}, tried again once it was served, the "
                  f"page says it could not load")
            title_step_of(wait_first_frame(page), golden, page)
            first_key_throws(page)
        finally:
            page.stop()
            shutil.rmtree(root)


def check_buttons_disabled(page, when):
    for button in ("throw-button", "new-game", "say-board"):
        check(not page.driver.find_element("id", button).is_enabled(),
              f"{when} #{button} is not disabled")


SCENARIOS = {f.__name__: f for f in (installable, offline, update, torn_publish, deleted_cache,
                                     one_file_missing, spoilt_program, broken_version,
                                     failed_first_visit)}

if __name__ == "__main__":
    scenario, site, read_board, web_golden, out = sys.argv[1:6]
    os.makedirs(out, exist_ok=True)
    run_scenario(SCENARIOS[scenario], site, read_board, golden_frames(web_golden), out,
                 *sys.argv[6:])
