#!/bin/bash
# A minute of random real clicks on the running game: on the level buttons,
# the four movement buttons and anywhere else inside the top game window,
# never on Close, Quit or END PROGRAM and never on the window manager's
# title bar. The game must stay alive throughout and afterwards still answer:
# its window is found by title and its Quit ends it with status 0.
# The clicks come from a fixed seed (OSTRAVEL_CLICK_SEED overrides it); what
# the game does with them still depends on its own timing.
# Usage: random_clicks.sh PATH/TO/ostravel [SECONDS]
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: random_clicks.sh PATH/TO/ostravel [SECONDS]}
seconds=${2:-60}
seed=${OSTRAVEL_CLICK_SEED:-24}
need_tools Xvfb openbox xdotool xwininfo xprop timeout

# Rectangles in client pixels, "left top width height" (twips / 15).
level_buttons=()  # "1" to "7" on the title screen
for n in 1 2 3 4 5 6 7; do
    level_buttons+=("$((80 + 72 * (n - 1))) 400 57 33")
done
movement_buttons=("480 352 41 33" "480 392 41 33" "528 392 57 33" "416 392 57 33")  # Jump Stop Right Left

# What a random click must never hit on each window, which is also what ends
# the game at the end: Close, LEVEL1's Quit, the floor's Quit on LEVEL2 to 7,
# END PROGRAM.
exit_button() {
    case $1 in
        Ostravel) echo "16 16 121 41" ;;
        LEVEL1) echo "24 408 81 21" ;;
        LEVEL[2-7]) echo "32 376 89 25" ;;
        'YOU WIN!!!') echo "8 336 609 105" ;;
        *) return 1 ;;
    esac
}

# The game window on top of openbox's stacking order; sets top_id,
# top_title, top_x, top_y, top_width, top_height and
# top_exit, its exit button. Fails when there is none.
top_id=
find_top_window() {
    local ids id
    ids=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null)
    id=${ids##* }
    [[ $id =~ ^0x[0-9a-f]+$ ]] || return 1
    id=$((id))  # xprop prints it in hex, xdotool in decimal
    [[ $id == "$top_id" ]] && return 0
    top_title=$(xdotool getwindowname "$id") || return 1
    top_exit=$(exit_button "$top_title") || return 1
    read -r top_x top_y < <(window_origin "$id")
    read -r top_width top_height < <(window_size "$id")
    top_id=$id
}

# Everything that draws from RANDOM runs in this shell, never in $(...): a
# subshell reseeds it, and the clicks would no longer follow the seed.

# Sets x and y to a random point inside a rectangle.
point_in() {
    local left top width height
    read -r left top width height <<<"$1"
    x=$((left + RANDOM % width)) y=$((top + RANDOM % height))
}

# True when the point lies within 4 pixels of the rectangle.
near() {
    local x=$1 y=$2 left top width height margin=4
    read -r left top width height <<<"$3"
    ((x >= left - margin && x < left + width + margin && y >= top - margin && y < top + height + margin))
}

# Sets x and y to a point in the top window's client area: on a level half
# the time on a movement button, on the title screen one time in eight on a
# level button (so it gets some clicks before it goes for good), otherwise
# anywhere that is not near the window's exit button.
pick_point() {
    case $top_title in
        Ostravel) ((RANDOM % 8 == 0)) && { point_in "${level_buttons[RANDOM % 7]}"; return; } ;;
        LEVEL*) ((RANDOM % 2 == 0)) && { point_in "${movement_buttons[RANDOM % 4]}"; return; } ;;
    esac
    while true; do
        x=$((RANDOM % top_width)) y=$((RANDOM % top_height))
        near "$x" "$y" "$top_exit" || break
    done
}

echo "random click seed: $seed (set OSTRAVEL_CLICK_SEED to replay another)"
RANDOM=$seed

start_x_session
start_game "$game"
wait_for_window Ostravel

log=$e2e_work/clicks.log
declare -A clicks_on=()
clicks=0
start=$(now_ms)
while (( $(now_ms) - start < seconds * 1000 )); do
    if ! find_top_window; then
        is_running "$game_pid" || fail "the game ended after click $clicks"
        sleep 0.02  # between one window going and the next coming
        continue
    fi
    pick_point
    echo "$(( $(now_ms) - start )) ms: $top_title $x,$y" >>"$log"
    click_at $((top_x + x)) $((top_y + y))
    clicks=$((clicks + 1))
    clicks_on[$top_title]=$(( ${clicks_on[$top_title]:-0} + 1 ))
    if ! is_running "$game_pid"; then
        echo "--- the last clicks:"
        tail -n 20 "$log"
        fail "the game ended after click $clicks"
    fi
    sleep "0.0$((RANDOM % 8))"
done

summary=
for title in "${!clicks_on[@]}"; do
    summary+=" $title: ${clicks_on[$title]};"
done
echo "$clicks clicks in $seconds s on$summary"

# Still there and still answering.
top_id=
find_top_window || fail "no game window on the screen after the clicks"
wait_for_window "$top_title"
[[ $window_id == "$top_id" ]] || fail "xdotool finds '$top_title' as $window_id, not as the top window $top_id"
is_running "$game_pid" || fail "the game ended after the clicks"
read -r left top width height <<<"$top_exit"
started=$(now_ms)
click_in "$window_id" "$left" "$top" "$width" "$height"
expect_exit_zero "the exit button of '$top_title' after the random clicks" "$started"
