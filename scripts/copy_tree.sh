#!/usr/bin/env bash
# Copies the files of the tree ROOT that are under version control into DEST, as a clean
# clone has them (outside a git work tree: everything but the build folders, out/ and .git).
#   scripts/copy_tree.sh ROOT DEST
set -euo pipefail
root=$1 dest=$2
mkdir -p "$dest"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z | while IFS= read -r -d '' f; do
        [ -e "$f" ] && printf '%s\0' "$f"
    done | xargs -0 cp --parents -t "$dest")
else
    tar -C "$root" --exclude='./build*' --exclude=./out --exclude=./.git -cf - . |
        tar -C "$dest" -xf -
fi
