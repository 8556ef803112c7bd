#!/bin/bash
# Several private X sessions starting at once, right after one whose X server
# was killed with SIGKILL, round after round: every one must come up with its
# window manager and keep taking clients while others come and go. This is
# what the other end-to-end tests do when ctest runs them side by side.
#
# Usage: x_sessions_at_once.sh [ROUNDS [AT_ONCE]] [--with-reset]
#   --with-reset  start the X servers without -noreset, to show the failure
#                 it prevents (a client connecting while the server resets
#                 after its last client left is dropped); expect failures.
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"

if [[ ${1:-} == --session ]]; then
    # One session, started the way start_x_session does it, with short-lived
    # clients coming and going while openbox and one more client connect.
    [[ ${2:-} == --with-reset ]] && x_server_options=()
    start_x_server
    clients=()
    for _ in 1 2 3; do
        xprop -root >/dev/null 2>&1 &
        clients+=($!)
    done
    xdpyinfo >/dev/null 2>&1 || fail "a client could not connect to $DISPLAY"
    start_window_manager
    wait "${clients[@]}"
    exit 0
fi

rounds=5 at_once=4 reset=
positional=()
for arg in "$@"; do
    case $arg in
        --with-reset) reset=--with-reset ;;
        *) positional+=("$arg") ;;
    esac
done
[[ -n ${positional[0]:-} ]] && rounds=${positional[0]}
[[ -n ${positional[1]:-} ]] && at_once=${positional[1]}
need_tools Xvfb openbox xprop xdpyinfo

failures=0
for round in $(seq "$rounds"); do
    start_x_session
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    stop_x_session

    pids=()
    for i in $(seq "$at_once"); do
        bash "$0" --session $reset >"$e2e_work/session.$i" 2>&1 &
        pids+=($!)
    done
    for i in $(seq "$at_once"); do
        if ! wait "${pids[$((i - 1))]}"; then
            failures=$((failures + 1))
            echo "round $round, session $i: $(head -n 3 "$e2e_work/session.$i")"
        fi
    done
done
sessions=$((rounds * at_once))
if [[ $failures -ne 0 ]]; then
    echo "FAIL: $failures of $sessions sessions did not come up"
    exit 1
fi
echo "ok: $sessions sessions, $at_once at a time, each right after a killed X server"
