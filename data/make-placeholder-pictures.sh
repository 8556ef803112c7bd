#!/bin/bash
# Draws the stand-in pictures until the real art lands: a dark panel with a
# thin outline and the picture's name, at the exact size the layout expects.
# Needs ImageMagick. Run from anywhere; writes next to this script.
set -euo pipefail
cd "$(dirname "$0")/pictures"

# name width height pointsize format
draw() {
    local name=$1 width=$2 height=$3 points=$4 format=$5
    convert -size "${width}x${height}" gradient:'#1f2433-#101218' \
        -fill none -stroke '#5b6680' -strokewidth 1 \
        -draw "rectangle 0,0 $((width - 1)),$((height - 1))" \
        -stroke none -fill '#c3cbe0' -font DejaVu-Sans -pointsize "$points" \
        -gravity center -annotate +0+0 "$name" \
        -strip "$format:$name.png"
}

draw title-art 607 392 28 PNG24
draw win-art 607 332 28 PNG24
draw big-robot 93 182 13 PNG24
draw hero 64 64 12 PNG8
draw small-robot 64 64 9 PNG8
