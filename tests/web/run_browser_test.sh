#!/usr/bin/env bash
# Runs one scenario of the game's page in headless Chromium.
#   run_browser_test.sh SCENARIO SITE READ_BOARD WEB_GOLDEN OUTPUT_DIR [NEXT_SITE]
# SITE is the folder scripts/web.sh builds (build-web/site); the update scenario also loads
# NEXT_SITE, a page of another version. The scenario starts and stops its own HTTP server
# and browser, by process id.
set -u
scenario=$1 site=$2 read_board=$3 web_golden=$4 out=$5
shift 5
# The page as an app (installed, offline, updated, its worker tried) has scenarios of its own.
driver=dadex_browser.py
case "$scenario" in
    installable | offline | update | torn_publish | deleted_cache | one_file_missing | \
        spoilt_program | broken_version | failed_first_visit) driver=dadex_app.py ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$site/index.html" ] || [ ! -f "$site/dadex.wasm" ]; then
    echo "no page in $site: build it with scripts/web.sh --build-only" >&2
    exit 1
fi
# Debian's python3-selenium belongs to Debian's python3, which another python3 first on
# PATH does not see.
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c "import selenium" 2>/dev/null; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "no python3 with selenium: scripts/install-deps.sh installs python3-selenium" >&2
    exit 1
fi
rm -rf "$out"
mkdir -p "$out"
exec "$python" "$here/$driver" "$scenario" "$site" "$read_board" "$web_golden" "$out" "$@"
