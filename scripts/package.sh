#!/usr/bin/env bash
# Builds the Debian package of Dadex from a copy of the tracked tree and checks it with
# lintian, which must report no errors and no warnings.
#   scripts/package.sh [OUTPUT_DIR]     (default out/package)
# Leaves OUTPUT_DIR/dadex_<version>_<arch>.deb, the build log and lintian's report, and
# writes nothing else beside the tree. Installs what the build needs first.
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

# A fresh copy of the files under version control, as a clean clone has them.
source="$out/dadex-$version"
rm -rf "$source"
"$root/scripts/copy_tree.sh" "$root" "$source"

arch=$(dpkg --print-architecture)
deb="$out/dadex_${version}_${arch}.deb"
rm -f "$deb"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
echo "package: building $deb"
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 ||
    fail "dpkg-buildpackage failed; the end of $out/build.log:
$(tail -n 30 "$out/build.log")"
[ -f "$deb" ] || fail "dpkg-buildpackage made no $deb"

lintian --info --display-info "$deb" >"$out/lintian.log" 2>&1 ||
    fail "lintian failed: $(cat "$out/lintian.log")"
if grep -E '^[EW]: ' "$out/lintian.log" >&2; then
    fail "lintian reports errors or warnings (all of it in $out/lintian.log)"
fi
echo "package: $deb is lintian-clean"
