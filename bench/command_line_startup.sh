#!/usr/bin/env bash
# Start-up of the command line beside a bare program that links Qt Core and
# prints one line (bare_core), side by side in one hyperfine run, and the
# batch through the real program: 100,000 lines of 30 characters into
# --print, beside the generator's own 100,000 refreshes in the same run
# (command_line_batch_bench).
#   bench/command_line_startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-300}
command -v hyperfine >/dev/null || { echo "command_line_startup: hyperfine is missing (Debian: hyperfine)"; exit 1; }
program=$build/src/honomitsu
bare=$build/bench/bare_core
for binary in "$program" "$bare" "$build/bench/command_line_batch_bench"; do
  [ -x "$binary" ] || { echo "command_line_startup: $binary is not built"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display: the command line must not need one.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

mean() { python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print(" ".join("%.3f" % (x["mean"]*1000) for x in r))' "$1"; }

echo "== start-up: honomitsu --print ABC beside bare_core"
hyperfine -N --warmup 30 --runs "$runs" --export-json "$work/startup.json" \
  "$bare" "$program --print ABC" >/dev/null
read -r b h < <(mean "$work/startup.json")
echo "bare_core ${b} ms, honomitsu --print ABC ${h} ms, ratio $(awk "BEGIN {printf \"%.2f\", $h / $b}") (target at most 1.5)"

echo "== batch: 100,000 lines of 30 characters"
python3 -c '
import sys
for i in range(100000):
    sys.stdout.write("".join(chr(0x3042 + (i + p) % 80) for p in range(30)) + "\n")
' >"$work/lines.txt"
hyperfine -N --warmup 2 --runs 10 --input "$work/lines.txt" --output null --export-json "$work/batch.json" \
  "$program --print" >/dev/null 2>&1 ||
  hyperfine --warmup 2 --runs 10 --export-json "$work/batch.json" \
    "$program --print < $work/lines.txt > /dev/null" >/dev/null
read -r p < <(mean "$work/batch.json")
"$build/bench/command_line_batch_bench" --benchmark_format=json >"$work/inprocess.json" 2>/dev/null
read -r printed refreshed < <(python3 -c '
import json,sys
b=json.load(open(sys.argv[1]))["benchmarks"][0]
print("%.1f %.1f" % (b["print_ms"], b["refresh_ms"]))' "$work/inprocess.json")
echo "generator: 100,000 refreshes ${refreshed} ms"
echo "--print in-process (no system calls): ${printed} ms, ratio $(awk "BEGIN {printf \"%.2f\", $printed / $refreshed}")"
echo "--print as a program, file in, /dev/null out: ${p} ms, ratio $(awk "BEGIN {printf \"%.2f\", $p / $refreshed}") (target at most 2)"
