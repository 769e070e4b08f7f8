#!/usr/bin/env bash
# Runs one gtest program twice over in shuffled order (--gtest_repeat=2
# --gtest_shuffle) under each of a few fixed seeds, the seeds side by side: a
# test that passes only after, or only without, some other test of the same
# process fails here, and the seed that shows it is named.
# Usage: gtest_in_any_order.sh SEED,SEED,... [--gtest_filter=FILTER] PROGRAM [ARGUMENT...]
# PROGRAM may be a launcher (tests/platform/on_xvfb.sh) that ends in the gtest
# program and passes the arguments on.
set -uo pipefail
IFS=, read -ra seeds <<<"$1"
shift
filter=()
if [[ ${1:-} == --gtest_filter=* ]]; then
  filter=("$1")
  shift
fi
name=$(basename "${@: -1}")
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

pids=()
for seed in "${seeds[@]}"; do
  "$@" --gtest_repeat=2 --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
    "${filter[@]}" >"$logs/$seed" 2>&1 &
  pids+=("$!")
done
failed=()
for i in "${!seeds[@]}"; do
  wait "${pids[$i]}"
  status=$?
  # 77: the launcher found no way to run the program here (no Xvfb).
  if [ "$status" -eq 77 ]; then
    cat "$logs/${seeds[$i]}"
    exit 77
  fi
  if [ "$status" -ne 0 ]; then
    failed+=("${seeds[$i]}")
    echo "=== seed ${seeds[$i]}"
    cat "$logs/${seeds[$i]}"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "FAIL: $name failed in shuffled order with the seeds: ${failed[*]}"
  exit 1
fi
echo "$name passed twice over in shuffled order with the seeds: ${seeds[*]}"
