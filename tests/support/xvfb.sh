# Sourced by the window tests: starts a private Xvfb on a free display number and stops
# exactly the server it started, by process id.
#   xvfb_start   sets and exports DISPLAY and XVFB_PID; returns non-zero if no server came
#                up. The server keeps its state when its last client leaves, unless XVFB_RESETS=1
#                (then it resets, as a fresh Xvfb without -noreset does); its screen is
#                640 x 480 x 24 unless XVFB_SCREEN gives another (WxHxDEPTH)
#   xvfb_stop    stops that server (also run on EXIT once xvfb_start has been called)

xvfb_start() {
    local n keep=-noreset
    [ "${XVFB_RESETS:-}" = 1 ] && keep=
    for n in $(seq 90 190); do
        [ -e "/tmp/.X${n}-lock" ] && continue
        [ -e "/tmp/.X11-unix/X${n}" ] && continue
        Xvfb ":${n}" -screen 0 "${XVFB_SCREEN:-640x480x24}" -nolisten tcp $keep >/dev/null 2>&1 &
        XVFB_PID=$!
        export XVFB_PID  # for the tests that watch the server itself
        # Up to a minute for the server to come up: a machine shared with other builds may
        # take many times as long as a quiet one.
        local deadline=$((SECONDS + 60))
        while [ "$SECONDS" -lt "$deadline" ]; do
            if ! kill -0 "$XVFB_PID" 2>/dev/null; then break; fi
            # The display must be held by this server (its lock names our pid): a test
            # started at the same moment may have taken the number first.
            if [ -e "/tmp/.X11-unix/X${n}" ] && DISPLAY=":${n}" xdpyinfo >/dev/null 2>&1 &&
                [ "$(tr -d ' \n' <"/tmp/.X${n}-lock" 2>/dev/null)" = "$XVFB_PID" ]; then
                export DISPLAY=":${n}"
                trap xvfb_stop EXIT
                return 0
            fi
            sleep 0.05
        done
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    done
    echo "could not start Xvfb" >&2
    return 1
}

xvfb_stop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    fi
}
