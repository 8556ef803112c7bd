#!/bin/bash
# Boxes far beyond anything a widget or the X server can place (about 10^12
# twips away, see ostravel-harness --far-boxes) on LEVEL1 under a real X
# server: the game goes on running and painting (its window stays mapped, the
# tick counter keeps changing), nothing of the hero, the robot, the floor or
# the energy bar shows anywhere in the window, and Quit still ends it with
# status 0. The same screenshot check first runs on the level as it starts,
# where it must find the floor, so that it is known to see boxes at all.
# Usage: far_boxes.sh PATH/TO/ostravel-harness
# Exits 77 (skipped) when the X tools or ImageMagick are not installed.
source "$(dirname "$0")/x_session.sh"

harness=${1:?usage: far_boxes.sh PATH/TO/ostravel-harness}
need_tools Xvfb openbox xdotool xwininfo xprop timeout import convert compare

# LEVEL1 in client pixels (twips / 15), "left top width height".
quit="24 408 81 21"
tick_counter="456 24 121 33"
# Everything LEVEL1 shows on its black background apart from the boxes: the
# five buttons and the three labels.
not_boxes=(
  "$quit"
  "480 352 41 33" "480 392 41 33" "528 392 57 33" "416 392 57 33"
  "24 16 49 17" "$tick_counter" "280 80 201 41"
)
floor_colour="rgb(255,128,128)"

# Saves the window's client area as it is on the screen.
screenshot() {
    local id=$1 file=$2 x y width height
    read -r x y < <(window_origin "$id")
    read -r width height < <(window_size "$id")
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$file" \
        || fail "could not take a screenshot of window $id"
}

# How many pixels of the screenshot are not black once every control but the
# boxes is painted over.
foreign_pixels() {
    local rect left top width height draws=()
    for rect in "${not_boxes[@]}"; do
        read -r left top width height <<<"$rect"
        draws+=(-draw "rectangle $left,$top $((left + width - 1)),$((top + height - 1))")
    done
    convert "$1" -fill black "${draws[@]}" -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:
}

# How many pixels of the screenshot have exactly this colour.
pixels_of() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

crop() {
    local left top width height
    read -r left top width height <<<"$3"
    convert "$1" -crop "${width}x${height}+${left}+${top}" +repage "$2"
}

expect_mapped() {
    xwininfo -id "$1" | grep -q 'Map State: IsViewable' || fail "$2: the window is no longer mapped"
    is_running "$game_pid" || fail "$2: the game has ended"
}

quit_level1() {
    local started
    started=$(now_ms)
    # shellcheck disable=SC2086  # the rectangle is split on purpose
    click_in "$1" $quit
    expect_exit_zero "$2: Quit" "$started"
}

start_x_session
shots=$e2e_work

# The check itself: on the level as it starts, the floor and the other boxes
# are there to see.
start_game "$harness" --show LEVEL1
wait_for_window LEVEL1
sleep 1
screenshot "$window_id" "$shots/near.png"
near_foreign=$(foreign_pixels "$shots/near.png")
near_floor=$(pixels_of "$shots/near.png" "$floor_colour")
echo "boxes in place: $near_foreign pixels besides black and the controls, $near_floor of the floor's colour"
((near_floor > 10000 && near_foreign > near_floor)) || fail "the screenshot check does not see the boxes"
quit_level1 "$window_id" "boxes in place"

start_game "$harness" --show LEVEL1 --far-boxes
wait_for_window LEVEL1
level=$window_id
sleep 1
expect_mapped "$level" "far boxes, after 1 s"
screenshot "$level" "$shots/far1.png"
sleep 2
expect_mapped "$level" "far boxes, after 3 s"
screenshot "$level" "$shots/far2.png"

for shot in far1 far2; do
    foreign=$(foreign_pixels "$shots/$shot.png")
    echo "far boxes, $shot: $foreign pixels besides black and the controls"
    ((foreign == 0)) || fail "far boxes: $foreign pixels of boxes in view on $shot"
done
crop "$shots/far1.png" "$shots/count1.png" "$tick_counter"
crop "$shots/far2.png" "$shots/count2.png" "$tick_counter"
changed=$(compare -metric AE "$shots/count1.png" "$shots/count2.png" null: 2>&1)
echo "far boxes: $changed pixels of the tick counter changed in 2 s"
[[ $changed =~ ^[0-9]+$ ]] || fail "far boxes: could not compare the tick counter: $changed"
((changed > 0)) || fail "far boxes: the tick counter did not change in 2 s"

quit_level1 "$level" "far boxes"
if [[ -s $e2e_work/game.log ]]; then
    sed 's/^/    game says: /' "$e2e_work/game.log"
fi
