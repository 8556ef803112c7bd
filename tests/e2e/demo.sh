#!/bin/bash
# ostravel --demo 1 --seed 1 chooses level 1 on the title screen, plays it
# and opens LEVEL2 no later than the demo does without windows (ostravel-sim
# --demo with the same seed), give or take a margin for the real clock.
# Usage: demo.sh PATH/TO/ostravel PATH/TO/ostravel-sim
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: demo.sh PATH/TO/ostravel PATH/TO/ostravel-sim}
sim=${2:?usage: demo.sh PATH/TO/ostravel PATH/TO/ostravel-sim}
need_tools Xvfb openbox xdotool xwininfo xprop timeout

won_at=$("$sim" --demo 1 --seed 1 --limit 60000 | sed -n 's/^# LEVEL1 won: LEVEL2 at //p')
[[ $won_at =~ ^[0-9]+$ ]] || fail "ostravel-sim --demo 1 --seed 1 does not win LEVEL1 within a minute"
margin_ms=10000

start_x_session
start=$(now_ms)
start_game "$game" --demo 1 --seed 1
# The title, or LEVEL1 if the demo has chosen it already: the demo chooses at
# 1.5 s of game time, which runs from the start whether or not a busy window
# manager has mapped the title by then.
wait_for_window '(Ostravel|LEVEL1)'
while ! xdotool search --onlyvisible --name '^LEVEL2$' >/dev/null 2>&1; do
    is_running "$game_pid" || fail "the game ended before LEVEL2 opened"
    (( $(now_ms) - start > won_at + margin_ms )) &&
        fail "no LEVEL2 $((won_at + margin_ms)) ms after the start (the demo wins LEVEL1 at $won_at ms)"
    sleep 0.1
done
echo "ok: the demo opened LEVEL2 $(( $(now_ms) - start )) ms after the start (without windows: $won_at ms)"

wait_for_window LEVEL2
close_with_keys "$window_id"
expect_exit_zero "closing the demo's LEVEL2" "$(now_ms)"
