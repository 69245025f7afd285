#!/usr/bin/env bash
# Builds the Debian package of Dadex from a copy of the tracked tree and checks it with
# lintian, which must report no errors and no warnings.
#   scripts/package.sh [OUTPUT_DIR]     (default out/package)
# Leaves the game's package OUTPUT_DIR/dadex_<version>_<arch>.deb alone in OUTPUT_DIR, so
# that installing OUTPUT_DIR/*.deb installs the game and nothing else; all the rest goes to
# OUTPUT_DIR/build: the copy of the tree it was built from, what dpkg-buildpackage made there
# (the game's package once more, the debug symbols package dadex-dbgsym, the .changes and
# .buildinfo), the build log and lintian's report. Writes nothing else beside the tree.
# Installs what the build needs first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/out/package}
mkdir -p "$out"
out=$(cd "$out" && pwd)

fail() { echo "package: $*" >&2; exit 1; }

# The packaging tools and the source's Build-Depends (debhelper-compat is debhelper's).
build_depends() {
    sed -n '/^Build-Depends:/,/^[^ ]/p' "$root/debian/control" | sed 's/^Build-Depends://' |
        grep -v '^[A-Z]' | tr ',' '\n' | sed 's/(.*)//; s/debhelper-compat/debhelper/' |
        tr -d ' ' | grep -v '^$'
}
mapfile -t needed < <(build_depends)
"$root/scripts/install-deps.sh" package "${needed[@]}" || fail "the build dependencies could not be installed"

# The package's version is the project's.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
project=$(sed -nE 's/^project\(Dadex VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
[ "$version" = "$project" ] ||
    fail "debian/changelog is at $version but the project at $project: add a changelog entry"

arch=$(dpkg --print-architecture)
deb="$out/dadex_${version}_${arch}.deb"
rest="$out/build"
# What an earlier build left, also where older versions of this script put it beside the
# package.
rm -rf "$rest" "$out/dadex-$version"
rm -f "$out"/dadex*.deb "$out"/dadex_*.changes "$out"/dadex_*.buildinfo "$out"/build.log \
    "$out"/lintian.log
mkdir -p "$rest"

# A fresh copy of the files under version control, as a clean clone has them. The package
# and its companions are written beside it, into $rest.
source="$rest/dadex-$version"
"$root/scripts/copy_tree.sh" "$root" "$source"

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
echo "package: building $deb"
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc -b) >"$rest/build.log" 2>&1 ||
    fail "dpkg-buildpackage failed; the end of $rest/build.log:
$(tail -n 30 "$rest/build.log")"
built="$rest/$(basename "$deb")"
[ -f "$built" ] || fail "dpkg-buildpackage made no $built"
# A second name for the same file: the .changes still finds everything it lists beside it.
ln -f "$built" "$deb" 2>/dev/null || cp "$built" "$deb"

lintian --info --display-info "$deb" >"$rest/lintian.log" 2>&1 ||
    fail "lintian failed: $(cat "$rest/lintian.log")"
if grep -E '^[EW]: ' "$rest/lintian.log" >&2; then
    fail "lintian reports errors or warnings (all of it in $rest/lintian.log)"
fi
echo "package: $deb is lintian-clean"
