#!/bin/sh
# Remakes the pictures the game reads by name from SOUND/:
#   1.gif .. 5.gif   brass plaques "Race 1" .. "Race 5" over the race summary (282 x 35)
#   6.gif .. 10.gif  brass plaques "Standings after Race 1" .. "5" over the standings (282 x 35)
#   tamsel.ico       the window icon, 16, 32 and 48 px
# The plaques match the brass of the dialog frames drawn in assets/art/DialogArt.cpp.
# Needs ImageMagick 6 (convert) and the DejaVu fonts. Run from anywhere: tools/make_headers.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../assets/SOUND"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ink='#3a2406'   # engraved letters
shine='#fff4c8' # the cut's lit lower edge

# The brushed brass plate, shared by every plaque: a vertical sheen, fine horizontal brushing,
# a bevelled edge and a screw at each end.
convert -size 282x14 gradient:'#fcefb8-#e6c46c' \
        -size 282x8 gradient:'#e6c46c-#d4a94c' \
        -size 282x13 gradient:'#d4a94c-#a87c2a' -append \
        \( -size 282x35 xc:gray50 -seed 7 +noise Gaussian -channel G -separate +channel \
           -motion-blur 0x14+0 -level 20%,80% +level 40%,60% \) \
        -compose SoftLight -composite +repage \
        -fill none -stroke '#fff6d4' -strokewidth 1 -draw 'line 1,1.5 280,1.5' -draw 'line 1.5,1 1.5,33' \
        -stroke '#6a4a12' -draw 'line 2,33.5 281,33.5' -draw 'line 280.5,2 280.5,33' \
        -stroke "$ink" -draw 'rectangle 0,0 281,34' \
        "$work/plate.png"

# plaque FILE TEXT POINTSIZE [ornaments]
plaque() {
    file=$1 text=$2 size=$3 orn=${4:-}
    set -- "$work/plate.png"
    for x in 12 270; do # slotted screws
        set -- "$@" -stroke '#4a3210' -strokewidth 0.8 -fill '#c89a40' -draw "circle $x,17.5 $x,22.5" \
            -stroke none -fill '#fbe9a8' -draw "circle $((x - 1)),16 $((x - 1)),17.6" \
            -stroke '#4a3210' -strokewidth 1.3 -draw "line $((x - 3)),20.5 $((x + 3)),14.5"
    done
    if [ -n "$orn" ]; then # a rule ending in a diamond on each side of a short title
        set -- "$@" -stroke "$ink" -strokewidth 1 -draw 'line 26,18 84,18' -draw 'line 198,18 256,18' \
            -stroke none -fill "$ink" -draw 'polygon 88,18 92,14.5 96,18 92,21.5' \
            -draw 'polygon 186,18 190,14.5 194,18 190,21.5'
    fi
    convert "$@" -font DejaVu-Serif-Bold -pointsize "$size" -gravity center -stroke none \
        -fill "$shine" -annotate +0+2 "$text" -fill "$ink" -annotate +0+1 "$text" \
        +repage -colors 128 "$out/$file"
}

for n in 1 2 3 4 5; do
    plaque "$n.gif" "Race $n" 20 ornaments
    plaque "$((n + 5)).gif" "Standings after Race $n" 17
done

# The icon: an ace of spades on the table's green; the larger sizes add a lucky horseshoe.
# Each size is drawn large and reduced, the small one with a plainer, bolder design.
# The horseshoe, a band around the bottom of a circle, as one filled outline.
shoe="polygon $(awk 'BEGIN { k = 3.14159265 / 180
    for (a = -40; a <= 220; a += 10) printf "%.1f,%.1f ", 190 + 45 * cos(a * k), 190 + 45 * sin(a * k)
    for (a = 220; a >= -40; a -= 10) printf "%.1f,%.1f ", 190 + 31 * cos(a * k), 190 + 31 * sin(a * k) }')"
spade="fill-rule nonzero path 'M .5,0 C .36,.144 0,.304 0,.56 C 0,.72 .14,.8 .27,.8 C .4,.8 .48,.736 .5,.64 C .52,.736 .6,.8 .73,.8 C .86,.8 1,.72 1,.56 C 1,.304 .64,.144 .5,0 Z M .46,.58 C .46,.8 .38,.94 .26,1 L .74,1 C .62,.94 .54,.8 .54,.58 Z'"

# tile OUTPUT [draw arguments...]: the rounded green felt tile with the given drawing on top.
tile() {
    o=$1
    shift
    convert -size 256x256 xc:none -fill '#005a08' -draw 'roundrectangle 4,4 251,251 44,44' \
        \( -size 240x240 radial-gradient:'#24b034-#007a08' \) -geometry +8+8 -compose SrcAtop -composite \
        -compose Over "$@" "$o"
}

tile "$work/big.png" \
    -fill '#00000055' -draw "translate 136,134 rotate -10 roundrectangle -62,-88 70,100 14,14" \
    -fill white -stroke '#404040' -strokewidth 3 -draw "translate 128,124 rotate -10 roundrectangle -66,-92 66,92 14,14" \
    -stroke none -fill '#141414' -draw "translate 128,124 rotate -10 translate -44,-50 scale 88,88 $spade" \
    -stroke '#5a3c0c' -strokewidth 4 -fill '#f0c850' -draw "$shoe"
convert "$work/big.png" -filter Lanczos -resize 48x48 "$work/48.png"
convert "$work/big.png" -filter Lanczos -resize 32x32 "$work/32.png"

tile "$work/small.png" \
    -fill white -draw "roundrectangle 48,16 207,239 16,16" \
    -fill black -draw "translate 56,48 scale 144,160 $spade"
convert "$work/small.png" -filter Box -resize 16x16 "$work/16.png"

convert "$work/16.png" "$work/32.png" "$work/48.png" "$out/tamsel.ico"
