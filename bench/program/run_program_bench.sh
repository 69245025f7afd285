#!/usr/bin/env bash
# The program benchmark under a private Xvfb, stopped again afterwards.
#   run_program_bench.sh DADEX READ_BOARD SLEEP_LOG_SO OUTPUT_DIR [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dadex=$1 read_board=$2 sleep_log=$3 out=$4 rounds=${5:-8}
rm -rf "$out"
mkdir -p "$out"
# shellcheck source=../../tests/support/xvfb.sh
source "$here/../../tests/support/xvfb.sh"
xvfb_start
python3 "$here/program_bench.py" "$dadex" "$read_board" "$sleep_log" "$out" "$rounds"
