#!/usr/bin/env bash
# The batch beside minimal writers of the same bytes, in one hyperfine run
# per case: honomitsu --print of 10^6 typical lines (1 to 60 kana each) and
# of 40 MB of empty lines, for each output format, beside
#  - bench/minimal_writer, the floor: it reads the same input and writes the
#    finished output (made beforehand by honomitsu itself);
#  - bench/minimal_markup_writer FORMAT, which computes the same markup in
#    the least way (its bytes are checked to be the program's);
# then `honomitsu --print ABC` beside bench/bare_core.
# Prints hyperfine's mean ± deviation and the ratios; peak memory with
# /usr/bin/time.
#   bench/batch_compare.sh [build-dir] [runs] [formats]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
formats=${3:-font span bbcode minimessage minecraft ansi ansi256 json}
program=$build/src/honomitsu
writer=$build/bench/minimal_writer
command -v hyperfine >/dev/null || { echo "batch_compare: hyperfine is missing (Debian: hyperfine)"; exit 1; }
markup_writer=$build/bench/minimal_markup_writer
for binary in "$program" "$writer" "$markup_writer" "$build/bench/bare_core"; do
  [ -x "$binary" ] || { echo "batch_compare: $binary is not built"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

python3 -c '
import random, sys
random.seed(1)
out = sys.stdout
for i in range(1000000):
    out.write("".join(chr(0x3042 + (i + p) % 80) for p in range(random.randint(1, 60))) + "\n")
' >"$work/typical.txt"
head -c 40000000 /dev/zero | tr '\0' '\n' >"$work/empty.txt"

means() { python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print(" ".join("%.1f %.1f" % (x["mean"]*1000, x["stddev"]*1000) for x in r))' "$1"; }

echo "| input | format | honomitsu ms | floor: copy of the output, ms | ratio | minimal writer, ms | ratio | honomitsu peak KiB |"
echo "|---|---|---|---|---|---|---|---|"
for input in typical empty; do
  for format in $formats; do
    "$program" --print --format "$format" <"$work/$input.txt" >"$work/expected"
    # Through the shell for the redirections (hyperfine 1.15 has no
    # --input); its start is the same for all.
    "$markup_writer" "$format" <"$work/$input.txt" | cmp -s - "$work/expected" ||
      { echo "batch_compare: the minimal $format writer's bytes differ"; exit 1; }
    "$writer" "$work/expected" <"$work/$input.txt" | cmp -s - "$work/expected" ||
      { echo "batch_compare: the copy's bytes differ"; exit 1; }
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/run.json" \
      "$program --print --format $format < $work/$input.txt > /dev/null" \
      "$writer $work/expected < $work/$input.txt > /dev/null" \
      "$markup_writer $format < $work/$input.txt > /dev/null" >/dev/null 2>&1
    read -r h hd w wd m md < <(means "$work/run.json")
    /usr/bin/time -f '%M' -o "$work/rss" "$program" --print --format "$format" <"$work/$input.txt" >/dev/null
    echo "| $input | $format | $h ± $hd | $w ± $wd | $(awk "BEGIN {printf \"%.2f\", $h / $w}") | $m ± $md | $(awk "BEGIN {printf \"%.2f\", $h / $m}") | $(cat "$work/rss") |"
  done
done

hyperfine -N --warmup 30 --runs 300 --export-json "$work/abc.json" \
  "$build/bench/bare_core" "$program --print ABC" >/dev/null 2>&1
read -r b bd h hd < <(means "$work/abc.json")
echo
echo "--print ABC: ${h} ± ${hd} ms beside bare_core ${b} ± ${bd} ms, ratio $(awk "BEGIN {printf \"%.2f\", $h / $b}")"
