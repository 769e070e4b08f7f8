#!/usr/bin/env bash
# The save situations with the kernel's symlink protection on and off
# (fs.protected_symlinks), whatever this machine had set; the setting is put
# back on every way out.
#   symlink_protection.sh HARDENING_TESTS
set -euo pipefail

tests=$1
setting=/proc/sys/fs/protected_symlinks
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: needs root to change $setting"
  exit 77
fi
[ -r "$setting" ] || { echo "SKIPPED: no $setting here"; exit 77; }
before=$(cat "$setting")
trap 'echo "$before" > "$setting"' EXIT
if ! echo "$before" > "$setting" 2>/dev/null; then
  echo "SKIPPED: $setting cannot be written here (a read-only /proc/sys)"
  exit 77
fi

# fs.protected_regular too: it refuses opening another user's file in a
# sticky folder where the open may create, as a shell's redirect does.
regular=/proc/sys/fs/protected_regular
regular_before=$(cat "$regular" 2>/dev/null || echo "")
trap 'echo "$before" > "$setting"; [ -z "$regular_before" ] || echo "$regular_before" > "$regular"' EXIT
regular_values=0
[ -n "$regular_before" ] && echo "$regular_before" > "$regular" 2>/dev/null && regular_values="1 0"

for value in 1 0; do
  for regular_value in $regular_values; do
    echo "$value" > "$setting"
    [ -z "$regular_before" ] || echo "$regular_value" > "$regular"
    echo "--- fs.protected_symlinks=$value fs.protected_regular=$regular_value"
    QT_QPA_PLATFORM=offscreen "$tests" --gtest_filter='SaveIdentityTest.*'
  done
done
