#!/bin/bash
# The X server going away under a running level ends the game instead of
# leaving it hanging or spinning. Any exit status is accepted; the
# script prints the one it sees.
# Usage: kill_x_server.sh PATH/TO/ostravel PATH/TO/ostravel-harness
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: kill_x_server.sh PATH/TO/ostravel PATH/TO/ostravel-harness}
harness=${2:?usage: kill_x_server.sh PATH/TO/ostravel PATH/TO/ostravel-harness}
need_tools Xvfb openbox xdotool xwininfo xprop timeout

describe_status() {
    if (( $1 > 128 )); then
        echo "$1 (signal $(kill -l $(($1 - 128))))"
    else
        echo "$1"
    fi
}

# signal  level  how the level is reached
cases=(
  "KILL LEVEL1 played"
  "TERM LEVEL1 played"
  "KILL LEVEL7 harness"
)

for case in "${cases[@]}"; do
    read -r signal level how <<<"$case"
    start_x_session
    if [[ $how == played ]]; then
        start_game "$game"
        wait_for_window Ostravel
        click_in "$window_id" 80 400 57 33  # level button "1"
    else
        start_game "$harness" --show "$level"
    fi
    wait_for_window "$level"
    sleep 0.5  # let the level run for a moment
    is_running "$game_pid" || fail "the game ended before the X server did"

    start=$(now_ms)
    kill -"$signal" "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null  # reaped here, so the shell does not report it
    xvfb_pid=
    what="SIG$signal to the X server under $level ($how)"
    wait_for_exit "$start" || fail "$what: the game is still running $hang_ms ms later"
    echo "ok: $what: the game ended with status $(describe_status "$exit_status") after $exit_ms ms"
    if [[ -s $e2e_work/game.log ]]; then
        sed 's/^/    game says: /' "$e2e_work/game.log"
    fi
done
