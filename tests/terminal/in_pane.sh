#!/bin/sh
# The shell of the tmux pane the terminal tests run dadex-term in, as a player's shell would:
# a line of its own on the screen first, the terminal's settings before and after, the exit
# status, and then the pane stays open to be looked at.
#   in_pane.sh OUTPUT_DIR PROGRAM [ARGUMENT...]
# Leaves OUTPUT_DIR/stty_before, pid (the program's), stderr, then stty_after and status (written
# last).
# With DADEX_IGNORE_HANGUP=1 the program starts with SIGHUP ignored, as under nohup; with
# DADEX_TEST_PID, the server is stopped once that process has gone.
out=$1
shift
[ "${DADEX_IGNORE_HANGUP:-}" = 1 ] && trap '' HUP
# Should the test itself be killed (a timeout), its tmux server goes with it.
if [ -n "${DADEX_TEST_PID:-}" ]; then
    (
        while kill -0 "$DADEX_TEST_PID" 2>/dev/null; do sleep 1; done
        tmux kill-server
    ) </dev/null >/dev/null 2>&1 &
fi
printf 'the shell before dadex-term\n'
# A program a test ends by a signal that dumps core (SIGQUIT, SIGABRT, ...) leaves no core file.
ulimit -c 0
# What the shell itself would say ("Terminated") goes to a file, as does the program's stderr.
exec 2>>"$out/stderr"
stty -a >"$out/stty_before"
sh -c 'echo $$ >"$0/pid.tmp" && mv "$0/pid.tmp" "$0/pid" && exec "$@"' "$out" "$@"
status=$?
stty -a >"$out/stty_after" 2>&1
echo "$status" >"$out/status.tmp" && mv "$out/status.tmp" "$out/status"
exec sleep 3600
