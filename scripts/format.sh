#!/usr/bin/env bash
# Formats the C++ sources with clang-format and the repository's .clang-format.
#   scripts/format.sh          rewrites every file that differs
#   scripts/format.sh --check  changes nothing; lists the files that differ and fails if any do
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
    echo "format: clang-format is missing (Debian package clang-format)" >&2
    exit 1
fi

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
case "${1:-}" in
    --check)
        differing=()
        for f in "${sources[@]}"; do
            if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then differing+=("$f"); fi
        done
        if [ ${#differing[@]} -ne 0 ]; then
            echo "format: these files differ from .clang-format (run scripts/format.sh):" >&2
            printf '  %s\n' "${differing[@]}" >&2
            exit 1
        fi
        ;;
    "")
        clang-format -i "${sources[@]}"
        ;;
    *)
        echo "usage: scripts/format.sh [--check]" >&2
        exit 2
        ;;
esac
