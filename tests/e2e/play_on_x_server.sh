#!/bin/bash
# Plays the real game on a private X server under a real window manager and
# checks that every way out of it ends the process with status 0:
#   - level 1 from the title screen, then its Quit button;
#   - the window manager's close (Alt+F4) on the title screen and on a level.
# Usage: play_on_x_server.sh PATH/TO/ostravel
# Exits 77 (skipped) when the X tools are not installed.
set -uo pipefail

game=${1:?usage: play_on_x_server.sh PATH/TO/ostravel}

for tool in Xvfb openbox xdotool xwininfo xprop timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
game_pid=

cleanup() {
    local pid
    for pid in $game_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "FAIL: $*"
    if [[ -s $work/game.log ]]; then
        echo "--- game output:"
        cat "$work/game.log"
    fi
    exit 1
}

# A free display of our own; Xvfb writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ $(cat "$work/display" 2>/dev/null) == *[0-9]* ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
display=$(tr -dc '0-9' <"$work/display")
[[ -n $display ]] || fail "Xvfb gave no display number"
export DISPLAY=":$display"

# Keep the game and the window manager away from the user's own session.
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER WAYLAND_DISPLAY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"
    sleep 0.1
done

start_game() {
    "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
}

# Prints the id of the visible window with exactly this title, once it is
# mapped and the window manager has stopped moving it.
wait_for_window() {
    local id place previous=
    id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1)
    [[ -n $id ]] || fail "no window titled '$1' appeared"
    for _ in $(seq 20); do
        place=$(window_origin "$id")
        [[ $place == "$previous" ]] && break
        previous=$place
        sleep 0.1
    done
    echo "$id"
}

# The top-left corner of a window's client area on the screen: "x y".
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

# Clicks the middle of a rectangle given in the window's client area.
click_in() {
    local id=$1 left=$2 top=$3 width=$4 height=$5 x y
    read -r x y < <(window_origin "$id")
    xdotool mousemove --sync $((x + left + width / 2)) $((y + top + height / 2)) click 1
}

expect_exit_zero() {
    local status
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "$1: the game is still running 5 s later"
    wait "$game_pid"
    status=$?
    game_pid=
    [[ $status == 0 ]] || fail "$1: the game exited with status $status"
    echo "ok: $1"
}

close_from_window_manager() {
    xdotool windowactivate --sync "$1"
    xdotool key --clearmodifiers alt+F4
}

# Level 1 from the title screen (button "1" at 80,400, 57x33), then its Quit
# button (24,408, 81x21).
start_game
title=$(wait_for_window Ostravel)
click_in "$title" 80 400 57 33
level=$(wait_for_window LEVEL1)
click_in "$level" 24 408 81 21
expect_exit_zero "Quit on LEVEL1"

start_game
title=$(wait_for_window Ostravel)
close_from_window_manager "$title"
expect_exit_zero "closing the title screen"

start_game
title=$(wait_for_window Ostravel)
click_in "$title" 80 400 57 33
level=$(wait_for_window LEVEL1)
sleep 0.5  # let the level run for a moment
close_from_window_manager "$level"
expect_exit_zero "closing LEVEL1 while it runs"
