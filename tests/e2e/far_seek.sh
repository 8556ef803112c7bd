#!/bin/bash
# A seek far ahead never holds the game: on a replay whose end lies at 2^53
# ms, --at near its end opens the windows at once, the seek being worked out
# in the frames' spare time, and SIGTERM or SIGINT ends the game promptly
# meanwhile, its record written and replaying to what was shown.
#   far_seek.sh PATH/TO/ostravel PATH/TO/ostravel-sim
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/records.sh"

game=${1:?usage: far_seek.sh PATH/TO/ostravel PATH/TO/ostravel-sim}
sim=${2:?usage: far_seek.sh PATH/TO/ostravel PATH/TO/ostravel-sim}
need_tools Xvfb openbox xdotool xwininfo

far=9007199254740992
printf '0 click Form1 Command4\n%s end\n' "$far" >"$e2e_work/far.txt"
start_x_session

for row in "SIGTERM 143" "SIGINT 130"; do
    read -r signal status <<<"$row"
    what="a far --at, then $signal"
    record=$e2e_work/$signal.txt
    # A script's background jobs start with SIGINT ignored; the game keeps it so.
    env --default-signal=INT "$game" --replay "$e2e_work/far.txt" --limit "$far" --at $((far - 1000)) \
        --record "$record" >"$e2e_work/out.txt" 2>"$e2e_work/game.log" &
    game_pid=$!
    wait_for_window Ostravel
    is_running "$game_pid" || fail "$what: the game ended: $(cat "$e2e_work/game.log")"
    kill -"$signal" "$game_pid"
    start=$(now_ms)
    wait_for_exit "$start" || fail "$what: the game is still running $hang_ms ms after $signal"
    [[ $exit_status == "$status" ]] || fail "$what: status $exit_status, not $status: $(cat "$e2e_work/game.log")"
    echo "ok: $what: the game ended $exit_ms ms after the signal"
    check_replays "$record" no "$what"
done
