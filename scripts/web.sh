#!/usr/bin/env bash
# Builds Dadex for the browser and serves the page on this machine.
#   scripts/web.sh               build into build-web/, then serve build-web/site on
#                                127.0.0.1 at a free port (Ctrl+C stops the server)
#   scripts/web.sh --build-only  only build
# build-web/site is the whole page (index.html, dadex.js, dadex.wasm): copy it to any
# static web host. Installs Debian's emscripten package when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build-web
site=$build/site

case "${1:-}" in
    "" | --build-only) ;;
    *)
        echo "usage: scripts/web.sh [--build-only]" >&2
        exit 2
        ;;
esac

scripts/install-deps.sh web

# emcc's JavaScript tools need Debian's Node.js modules (acorn and others), which a node
# installed elsewhere on PATH does not find by itself.
if [ -d /usr/share/nodejs ]; then
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

mkdir -p "$build"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDADEX_WEB=ON -DDADEX_WINDOW=OFF \
    -DDADEX_TESTS=OFF -DDADEX_BENCH=OFF >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    exit 1
}
cmake --build "$build" -j "$jobs" --target dadex_web >"$build/build.log" 2>&1 || {
    cat "$build/build.log" >&2
    exit 1
}
rm -rf "$site"
mkdir -p "$site"
cp "$build/program/browser/index.html" "$build/program/browser/dadex.js" \
    "$build/program/browser/dadex.wasm" "$site/"

if [ "${1:-}" = --build-only ]; then
    echo "web: the page is in $site"
    exit 0
fi
exec python3 scripts/serve_folder.py "$site"
