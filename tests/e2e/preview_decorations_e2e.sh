#!/usr/bin/env bash
# End to end under Xvfb at scale 1 and 2: each decoration switched on with a
# click shows in every preview cell that holds a character (kana, Latin with
# and without a descender, kanji, half-width katakana, an emoji). The real
# window is photographed with and without the decoration, and the cells are
# compared where the decoration belongs: a line under the text in the
# lowest third of the cell, a line through it in the middle third.
#   preview_decorations_e2e.sh PROGRAM
set -euo pipefail
program=${1:?usage: preview_decorations_e2e.sh PROGRAM}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
command -v compare >/dev/null || skip "ImageMagick's compare is not installed (scripts/setup installs it)"

text='あAg漢ﾎ😀'
characters=6
# Places in pixels at scale 1: the client area is 420 x 243 under the menu
# bar; cell k lies at 10 + 13 (k - 1), 72 and is 13 x 13; the check boxes of
# the decorations at 104, 181, 259 and 336 across, 144 down, 16 high; the
# background switch at 24, 192.

start_xvfb
for scale in 1 2; do
  export QT_SCALE_FACTOR=$scale
  start_program "$program"
  xdotool windowfocus --sync "$window" type --delay 40 "$text"
  menu_bar=$(menu_bar_height "$scale")
  shot() { import -window "$window" "$work/$1.png"; }
  click_at() { xdotool mousemove --window "$window" $(($1 * scale)) $((($2 + menu_bar) * scale)) click 1; }
  cell=$((13 * scale))
  strip="$((cell * characters))x${cell}+$((10 * scale))+$(((menu_bar + 72) * scale))"
  # The strip is drawn once its last cell holds more than its background.
  last_cell_drawn() {
    shot plain
    local colours
    colours=$(convert "$work/plain.png" -crop "${cell}x${cell}+$(((10 + 13 * (characters - 1)) * scale))+$(((menu_bar + 72) * scale))" \
      +repage -format '%k' info:)
    [ "$colours" -gt 1 ]
  }
  poll last_cell_drawn || fail "scale $scale: the preview strip did not show the typed text"

  # shows NAME FROM TO: whether a screenshot shows the decoration NAME in
  # every cell, rows FROM to TO thirds of it; $missing tells where it does not.
  shows() {
    shot "$1"
    local top=$(((menu_bar + 72) * scale + cell * $2 / 3)) rows=$((cell * $3 / 3 - cell * $2 / 3))
    local k left area changed
    for k in $(seq "$characters"); do
      left=$(((10 + 13 * (k - 1)) * scale))
      area="${cell}x${rows}+${left}+${top}"
      convert "$work/plain.png" -crop "$area" +repage "$work/without.png"
      convert "$work/$1.png" -crop "$area" +repage "$work/with.png"
      changed=$(compare -metric AE "$work/without.png" "$work/with.png" null: 2>&1 || true)
      [ "${changed%%.*}" -ge $((cell / 3)) ] 2>/dev/null || {
        missing="cell $k (${text:k-1:1}): $changed pixels changed"
        return 1
      }
    done
  }
  # Whether the strip looks as it did before any decoration.
  plain_again() {
    shot now
    convert "$work/plain.png" -crop "$strip" +repage "$work/without.png"
    convert "$work/now.png" -crop "$strip" +repage "$work/with.png"
    compare -metric AE "$work/without.png" "$work/with.png" null: >/dev/null 2>&1
  }

  # name, click x y, rows of the cell in thirds (from, to)
  for decoration in "bold 110 152 0 3" "italic 187 152 0 3" "underline 265 152 2 3" \
                    "strike-through 342 152 1 2" "background 30 204 0 3"; do
    read -r name x y from to <<<"$decoration"
    click_at "$x" "$y"
    missing=
    poll shows "$name" "$from" "$to" || fail "scale $scale: $name does not show in $missing"
    click_at "$x" "$y"
    poll plain_again || fail "scale $scale: the strip did not go back to plain after $name"
    echo "ok: scale $scale: $name shows in all $characters cells"
  done
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
done
echo "PASS"
