#!/usr/bin/env bash
# Runs a program under a private Xvfb, stopped (by process id) once the program has ended;
# ends with the program's status.
#   under_xvfb.sh PROGRAM [ARGUMENT]...
set -u
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../support/xvfb.sh
source "$here/../support/xvfb.sh"
xvfb_start || exit 1
trap xvfb_stop EXIT
trap 'exit 1' INT TERM HUP

"$@"
