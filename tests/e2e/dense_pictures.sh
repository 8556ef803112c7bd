#!/bin/bash
# The title art on a real X server with a window manager, at QT_SCALE_FACTOR=2:
# drawn from its 2x picture, one of its pixels to one of the screen's, so that
# the blocks of 2x2 screen pixels that each 1x pixel covers show finer
# detail; and without the factor, the very pixels of the 1x picture.
# Usage: dense_pictures.sh PATH/TO/ostravel PATH/TO/data/pictures
# Exits 77 (skipped) when the X tools or ImageMagick are not installed.
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: dense_pictures.sh PATH/TO/ostravel PATH/TO/data/pictures}
pictures=${2:?usage: dense_pictures.sh PATH/TO/ostravel PATH/TO/data/pictures}
need_tools Xvfb openbox xdotool xwininfo xprop timeout import convert compare
# Room for the whole title window at a factor of 2.
x_screen=1920x1200x24

# A stretch of the title art that no control covers, in the window's pixels
# at a factor of 1: "width height left top".
art="440 300 150 70"

# How many pixels of two pictures of one size differ.
differing() {
    compare -metric AE "$1" "$2" null: 2>&1
}

# Starts the game at QT_SCALE_FACTOR=$1, saves the title art's stretch as it
# is on the screen in $2, and ends the game with its Close button.
shoot_title() {
    local factor=$1 file=$2 width height left top x y
    read -r width height left top <<<"$art"
    QT_SCALE_FACTOR=$factor start_game "$game"
    wait_for_window Ostravel
    read -r x y < <(window_origin "$window_id")
    import -window root -crop "$((width * factor))x$((height * factor))+$((x + left * factor))+$((y + top * factor))" \
        +repage "$file" || fail "could not take a screenshot at factor $factor"
    local started
    started=$(now_ms)
    # The Close button, 16,16 121x41 at a factor of 1.
    click_at $((x + (16 + 60) * factor)) $((y + (16 + 20) * factor))
    expect_exit_zero "factor $factor: Close" "$started"
}

start_x_session
shots=$e2e_work
read -r width height left top <<<"$art"

for factor in 1 2; do
    shoot_title "$factor" "$shots/shown$factor.png"
    picture=$pictures/title-art.png
    ((factor == 1)) || picture=$pictures/title-art@${factor}x.png
    convert "$picture" -crop "$((width * factor))x$((height * factor))+$((left * factor))+$((top * factor))" +repage \
        -type TrueColor "$shots/expected$factor.png"
    wrong=$(differing "$shots/shown$factor.png" "$shots/expected$factor.png")
    echo "factor $factor: $wrong pixels differ from ${picture##*/}"
    [[ $wrong =~ ^[0-9]+$ ]] || fail "factor $factor: could not compare: $wrong"
    ((wrong == 0)) || fail "factor $factor: the title art is not ${picture##*/}, pixel for pixel"
done

# Each 2x2 block taken down to its top-left pixel and back: where the blocks
# were one colour, as a 1x picture doubled would be, nothing changes. In the
# 2x picture about a ninth of the pixels do, most of the art being smooth.
convert "$shots/shown2.png" -sample 50% -sample 200% "$shots/blocks2.png"
changed=$(differing "$shots/shown2.png" "$shots/blocks2.png")
all=$((width * height * 4))
echo "factor 2: $changed of $all pixels differ from the top-left pixel of their 2x2 block"
((changed * 20 > all)) || fail "factor 2: the title art shows no detail finer than a 1x pixel"
if [[ -s $e2e_work/game.log ]]; then
    sed 's/^/    game says: /' "$e2e_work/game.log"
fi
