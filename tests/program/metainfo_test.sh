#!/usr/bin/env bash
# The metainfo with the board in play as its screenshot: written for a web address it is
# valid AppStream, without remarks; an address that is not on the web is refused.
#   metainfo_test.sh <source dir> <output dir> <version>
set -euo pipefail
source_dir=$1 out=$2 version=$3
rm -rf "$out"
mkdir -p "$out"
desktop="$source_dir/program/desktop"

fail() { echo "metainfo test: $*" >&2; exit 1; }

write() {  # output file, then the screenshot's address
    cmake -DTEMPLATE="$desktop/org.dadex.dadex.metainfo.xml" -DOUTPUT="$1" -DVERSION="$version" \
        -DSCREENSHOT_URL="$2" -P "$desktop/metainfo.cmake"
}

with="$out/with/org.dadex.dadex.metainfo.xml"
url=https://dadex.example/screenshots/board-in-play.png
write "$with" "$url" >"$out/cmake.log" 2>&1 || fail "cannot write the metainfo: $(cat "$out/cmake.log")"
grep -q "<image>$url</image>" "$with" || fail "the screenshot is not in $with"
grep -q '<caption>' "$with" || fail "the screenshot has no caption"
appstreamcli validate --no-net --pedantic "$with" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli rejects $with: $(cat "$out/appstream.log")"
! grep -Eq '^(I|W|E|P): ' "$out/appstream.log" ||
    fail "appstreamcli remarks on $with: $(cat "$out/appstream.log")"

if write "$out/file/org.dadex.dadex.metainfo.xml" /usr/share/dadex/board.png >"$out/refused.log" 2>&1; then
    fail "a screenshot address that is no web address was taken"
fi
grep -q "must be a web address" "$out/refused.log" || fail "unclear refusal: $(cat "$out/refused.log")"
echo "metainfo test: $with is valid"
