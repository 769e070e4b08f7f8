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

for value in 1 0; do
  echo "$value" > "$setting"
  echo "--- fs.protected_symlinks=$value"
  QT_QPA_PLATFORM=offscreen "$tests" --gtest_filter='SaveIdentityTest.*'
done
