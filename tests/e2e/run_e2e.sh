#!/usr/bin/env bash
# Runs one scenario of the program in its real window under a private Xvfb.
#   run_e2e.sh SCENARIO DADEX READ_BOARD OUTPUT_DIR
# The scenario script starts and stops the program itself; this starts and stops the
# X server, by process id. Frames of a failure are left as PNG in OUTPUT_DIR.
set -u
scenario=$1 dadex=$2 read_board=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=../support/xvfb.sh
source "$here/../support/xvfb.sh"
xvfb_start || exit 1
trap xvfb_stop EXIT
trap 'exit 1' INT TERM HUP

python3 "$here/dadex_e2e.py" "$scenario" "$dadex" "$read_board" "$out"
