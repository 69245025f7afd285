#!/usr/bin/env bash
# Takes the picture of the page for the README from the real browser: builds the page,
# opens it in headless Chromium (its own HTTP server on 127.0.0.1), makes the first throw,
# marks a die and keeps the browser's view as docs/browser-page.png.
#   scripts/make_web_screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/browser-page.png}
scripts/install-deps.sh
scripts/web.sh --build-only >/dev/null
python=python3
/usr/bin/python3 -c "import selenium" 2>/dev/null && python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" - "$output" "$work" <<'PY'
import sys, time
sys.path.insert(0, "tests/web")
from dadex_page import Page
from dadex_window import MESSAGES

output, work = sys.argv[1:3]
page = Page("build-web/site", "/bin/false", work, "shot").start()
try:
    page.driver.set_window_size(1100, 640)
    time.sleep(1.5)
    page.key("x")
    deadline = time.monotonic() + 5
    time.sleep(1.0)
    page.key("l", " ", "l", "l", " ")
    time.sleep(0.5)
    page.driver.save_screenshot(output)
    print(f"make_web_screenshot: wrote {output}")
finally:
    page.stop()
PY
