#!/usr/bin/env bash
# Builds Dadex for the browser and serves the page on this machine.
#   scripts/web.sh               build into build-web/, then serve build-web/site on
#                                127.0.0.1 at a free port (Ctrl+C stops the server)
#   scripts/web.sh --build-only  only build
#   --version STRING             a page that carries STRING as its version instead of the
#                                project's, built in build-web-STRING/ (the update test
#                                builds a second page so)
# build-web/site is the whole page (the page, its program, its manifest, icons and service
# worker): copy it to any static web host over HTTPS. Installs Debian's emscripten package
# when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
usage() {
    echo "usage: scripts/web.sh [--build-only] [--version STRING]" >&2
    exit 2
}

build_only=false
version=
while [ $# -gt 0 ]; do
    case "$1" in
        --build-only) build_only=true ;;
        --version)
            [ $# -ge 2 ] || usage
            version=$2
            shift
            ;;
        *) usage ;;
    esac
    shift
done
build=build-web
if [ -n "$version" ]; then
    if ! [[ "$version" =~ ^[A-Za-z0-9._+-]+$ ]]; then
        echo "web: a version holds only letters, digits and . _ + -" >&2
        exit 2
    fi
    build=build-web-$version
fi
site=$build/site

scripts/install-deps.sh web

# emcc's JavaScript tools need Debian's Node.js modules (acorn and others), which a node
# installed elsewhere on PATH does not find by itself.
if [ -d /usr/share/nodejs ]; then
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

mkdir -p "$build"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDADEX_WEB=ON -DDADEX_WINDOW=OFF \
    -DDADEX_TESTS=OFF -DDADEX_BENCH=OFF -DDADEX_WEB_VERSION="$version" \
    >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    exit 1
}
# The program, then the page's folder with everything it loads and the service worker.
cmake --build "$build" -j "$jobs" --target dadex_site >"$build/build.log" 2>&1 || {
    cat "$build/build.log" >&2
    exit 1
}

if $build_only; then
    echo "web: the page is in $site"
    exit 0
fi
exec python3 scripts/serve_folder.py "$site"
