#!/bin/bash
# Plays the real game on a private X server under a real window manager and
# checks that every way out of it ends the process with status 0, not hung:
#   - level 1 from the title screen, then its Quit button;
#   - the window manager's close (Alt+F4) on the title screen and on a level.
# A double-click on the title's "1", whose second click lands where LEVEL1's
# Quit lies, opens the level and leaves the game running.
# Usage: play_on_x_server.sh PATH/TO/ostravel
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: play_on_x_server.sh PATH/TO/ostravel}
need_tools Xvfb openbox xdotool xwininfo xprop timeout
start_x_session

# Title screen: level button "1" at 80,400, 57x33. LEVEL1: Quit at 24,408, 81x21.
open_level1() {
    start_game "$game"
    wait_for_window Ostravel
    click_in "$window_id" 80 400 57 33
    wait_for_window LEVEL1
}

open_level1
start=$(now_ms)
click_in "$window_id" 24 408 81 21
expect_exit_zero "Quit on LEVEL1" "$start"

start_game "$game"
wait_for_window Ostravel
start=$(now_ms)
close_with_keys "$window_id"
expect_exit_zero "closing the title screen with Alt+F4" "$start"

# Inside both "1" (80,400 57x33) and Quit (24,408 81x21); 100 ms between the
# clicks, well inside any double-click interval.
start_game "$game"
wait_for_window Ostravel
read -r x y < <(window_origin "$window_id")
xdotool mousemove $((x + 92)) $((y + 418)) click --repeat 2 --delay 100 1
wait_for_window LEVEL1
sleep 0.5
is_running "$game_pid" || fail "a double-click on the title's \"1\" ended the game"
echo "ok: a double-click on the title's \"1\" opens LEVEL1 and the game keeps running"
start=$(now_ms)
click_in "$window_id" 24 408 81 21
expect_exit_zero "Quit on LEVEL1 after the double-click" "$start"

open_level1
sleep 0.5  # let the level run for a moment
start=$(now_ms)
close_with_keys "$window_id"
expect_exit_zero "closing LEVEL1 with Alt+F4 while it runs" "$start"
