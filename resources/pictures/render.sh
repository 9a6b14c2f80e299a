#!/usr/bin/env bash
# Renders the pictures that picturemaker planned, with rsvg-convert and ImageMagick.
#
#   render.sh <rsvg-convert> <convert> <folder holding pictures.plan>
#
# Each plan line is "<kind> <output> <svg> [hot-x hot-y]", paths relative to the folder:
#   ico    a 32-bit icon with its alpha channel and mask
#   cur    the same as a cursor, with its hot spot
#   bmp    a 24-bit bitmap for the menus: black (their mask colour) where the drawing
#          leaves the picture empty, its edges blended with the menu's grey
#   white  a 24-bit bitmap on white
set -euo pipefail
rsvg=$1 convert=$2 dir=$3
mkdir -p "$dir/png"

# ImageMagick writes a cursor as an icon: the header's type (offset 2) becomes 2, and the
# two words that an icon spends on planes and bit count (offsets 10 and 12) hold the hot spot.
cursor_header() {
  local file=$1 x=$2 y=$3
  printf '\x02\x00' | dd of="$file" bs=1 seek=2 conv=notrunc status=none
  printf "\\x$(printf %02x "$x")\\x00\\x$(printf %02x "$y")\\x00" | dd of="$file" bs=1 seek=10 conv=notrunc status=none
}

render() {
  local kind=$1 out=$2 svg=$3 hotx=${4:-0} hoty=${5:-0}
  local png="$dir/png/$(basename "$svg" .svg).png"
  "$rsvg" "$dir/$svg" -o "$png"
  case $kind in
    ico) "$convert" "$png" "ICO:$dir/$out" ;;
    cur) "$convert" "$png" "ICO:$dir/$out" && cursor_header "$dir/$out" "$hotx" "$hoty" ;;
    bmp) "$convert" "$png" -write mpr:drawing -background '#f0f0f0' -flatten \
           \( mpr:drawing -alpha extract -threshold 25% \) -compose CopyOpacity -composite \
           -background black -alpha remove -type TrueColor "BMP3:$dir/$out" ;;
    white) "$convert" "$png" -background white -flatten -type TrueColor "BMP3:$dir/$out" ;;
    *) echo "render.sh: unknown kind $kind" >&2; return 1 ;;
  esac
}

# Two at a time: each picture is a file of its own.
mkdir -p "$dir/pictlib"
export rsvg convert dir
export -f render cursor_header
xargs -P 2 -L 1 bash -c 'render "$@"' render < "$dir/pictures.plan"
