#!/usr/bin/env bash
# Start-up time and peak memory of ホノミツ beside a bare Qt window with one
# line edit in the same IPA font (bare_window), side by side under one Xvfb.
#   bench/startup_compare.sh [build-dir] [runs]
# Start-up: from the launch until the window is visible with its final
# caption (for ホノミツ that is the end of its start-up). Peak memory: the
# maximum resident set size (/usr/bin/time -v) over a run that ends 0.5 s
# after the window is shown. Prints each run, then medians and ratios.
set -euo pipefail
build=${1:-build}
runs=${2:-7}
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "startup_compare: $tool is missing"; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORMTHEME
export QT_QPA_PLATFORM=xcb

# One run: prints "milliseconds kilobytes".
measure() {
  local binary=$1 caption=$2
  local start now
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$binary" >/dev/null 2>"$work/stderr" &
  local timer=$!
  until xdotool search --onlyvisible --name "$caption" >/dev/null 2>&1; do
    now=$(date +%s%N)
    if (( (now - start) > 20000000000 )); then
      echo "startup_compare: $binary showed no window" >&2
      cat "$work/stderr" >&2
      exit 1
    fi
  done
  now=$(date +%s%N)
  sleep 0.5
  pkill -TERM -P "$timer" # the program itself, the only child of time
  wait "$timer" 2>/dev/null || true
  echo "$(( (now - start) / 1000000 )) $(tail -n1 "$work/rss")"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

: >"$work/honomitsu" ; : >"$work/bare"
for run in $(seq "$runs"); do
  # Alternate the order so that neither always starts with a warm cache.
  if (( run % 2 )); then
    h=$(measure "$build/src/honomitsu" '^ホノミツ 1\.41 $'); b=$(measure "$build/bench/bare_window" '^ホノミツ baseline')
  else
    b=$(measure "$build/bench/bare_window" '^ホノミツ baseline'); h=$(measure "$build/src/honomitsu" '^ホノミツ 1\.41 $')
  fi
  echo "run $run: honomitsu $h   bare_window $b   (ms KiB)"
  echo "$h" >>"$work/honomitsu"; echo "$b" >>"$work/bare"
done

h_ms=$(cut -d' ' -f1 "$work/honomitsu" | median); h_kb=$(cut -d' ' -f2 "$work/honomitsu" | median)
b_ms=$(cut -d' ' -f1 "$work/bare" | median); b_kb=$(cut -d' ' -f2 "$work/bare" | median)
echo "median start-up: honomitsu ${h_ms} ms, bare_window ${b_ms} ms, ratio $(awk "BEGIN {printf \"%.2f\", $h_ms / $b_ms}")"
echo "median peak RSS: honomitsu ${h_kb} KiB, bare_window ${b_kb} KiB, ratio $(awk "BEGIN {printf \"%.2f\", $h_kb / $b_kb}")"
