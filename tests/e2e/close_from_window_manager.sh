#!/bin/bash
# Closing a game window from the window manager ends the whole game with
# status 0, whichever window it is and however it is closed: the close button
# of openbox's title bar or Alt+F4. So does another program
# destroying a shown game window under it (xdotool windowclose). The title screen and LEVEL1
# by Alt+F4 are played to in play_on_x_server.sh; the win screen and the later
# levels are opened directly by ostravel-harness.
# Usage: close_from_window_manager.sh PATH/TO/ostravel PATH/TO/ostravel-harness
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: close_from_window_manager.sh PATH/TO/ostravel PATH/TO/ostravel-harness}
harness=${2:?usage: close_from_window_manager.sh PATH/TO/ostravel PATH/TO/ostravel-harness}
need_tools Xvfb openbox xdotool xwininfo xprop timeout
start_x_session

# how    window title  game command line
cases=(
  "button Ostravel     $game"
  "button LEVEL1       $harness --show LEVEL1"
  "button LEVEL3       $harness --show LEVEL3"
  "keys   LEVEL7       $harness --show LEVEL7"
  "button YOU_WIN!!!   $harness --show Form2"
  "keys   YOU_WIN!!!   $harness --show Form2"
  "destroy Ostravel    $game"
  "destroy LEVEL3      $harness --show LEVEL3"
)

for case in "${cases[@]}"; do
    read -r how title command <<<"$case"
    title=${title//_/ }
    # shellcheck disable=SC2086  # the command line is split on purpose
    start_game $command
    wait_for_window "$title"
    sleep 0.3  # let it run for a moment
    start=$(now_ms)
    if [[ $how == destroy ]]; then
        xdotool windowclose "$window_id"
        expect_exit_zero "another program destroying '$title'" "$start"
    else
        "close_with_$how" "$window_id"
        expect_exit_zero "closing '$title' with the window manager's $how" "$start"
    fi
done
