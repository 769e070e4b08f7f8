#!/usr/bin/env bash
# Redraws honomitsu.png (32 x 32, 16 colours) from the same design as
# honomitsu.svg with ImageMagick alone: the strokes of ホ filled with the
# red-to-blue gradient, on the light tile.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 32x32 xc:none -fill '#fff8e0' -stroke '#404040' -strokewidth 1 \
  -draw "roundrectangle 1,1 30,30 5,5" "$tmp/tile.png"
convert -size 32x32 -define gradient:direction=SouthEast gradient:'#ff0000'-'#0000ff' "$tmp/grad.png"
convert -size 32x32 xc:black -fill none -stroke white -strokewidth 3.5 \
  -draw "stroke-linecap round stroke-linejoin round path 'M6,11 L26,11' path 'M16,5 L16,25 Q16,27 13.5,26.5' path 'M11,16 L6,24' path 'M21,16 L26,24'" \
  "$tmp/mask.png"
convert "$tmp/grad.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite "$tmp/strokes.png"
convert "$tmp/tile.png" "$tmp/strokes.png" -compose over -composite -colors 16 PNG8:honomitsu.png
