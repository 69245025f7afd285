#!/usr/bin/env bash
# Installs the Debian packages Dadex needs, by what they are for:
#   scripts/install-deps.sh play      building and playing: compiler, CMake, freeglut, GL headers
#   scripts/install-deps.sh web       building the page for the browser: Emscripten
#   scripts/install-deps.sh package   building the Debian package: dpkg-dev, debhelper, lintian
#   scripts/install-deps.sh test      all of the above and the test tools (the default)
# Package names after the group are installed too (the package build passes its
# Build-Depends). Idempotent and quiet when everything is already there. Waits for another
# apt or dpkg job to finish instead of failing on its lock.
set -euo pipefail

play_packages=(
    g++ cmake make pkg-config
    freeglut3-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
)
web_packages=(emscripten cmake make python3)
package_packages=(build-essential dpkg-dev debhelper fakeroot lintian)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool libxtst-dev x11-apps x11-utils x11-xserver-utils
    tmux
    clang clang-format libclang-rt-14-dev
    desktop-file-utils man-db appstream
    python3 python3-pil
    fonts-dejavu-extra
    chromium chromium-driver python3-selenium
)

case "${1:-test}" in
    play) packages=("${play_packages[@]}") ;;
    web) packages=("${web_packages[@]}") ;;
    package) packages=("${package_packages[@]}") ;;
    test)
        packages=("${play_packages[@]}" "${web_packages[@]}" "${package_packages[@]}"
            "${test_packages[@]}")
        ;;
    *)
        echo "usage: scripts/install-deps.sh [play|web|package|test] [PACKAGE...]" >&2
        exit 2
        ;;
esac
[ $# -gt 0 ] && shift
packages+=("$@")

# A package whose triggers dpkg has not run yet is installed all the same.
installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null |
        grep -qE '^install ok (installed|triggers-pending|triggers-awaited)$'
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

# Up to ten minutes for another apt job (an unattended upgrade, say) to let go of the lock.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get "${wait_for_lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
