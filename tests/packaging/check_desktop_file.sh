#!/usr/bin/env bash
# The menu entry: desktop-file-validate must accept it without a word, and it
# must start the installed command and name the installed icon.
# Usage: check_desktop_file.sh DESKTOP_FILE APP_ID
set -uo pipefail
file=$1 app_id=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

if ! command -v desktop-file-validate >/dev/null; then
  echo "SKIPPED: desktop-file-validate is not installed (Debian package desktop-file-utils)"
  exit 77
fi
report=$(desktop-file-validate "$file" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "desktop-file-validate exited with $rc"
[ -z "$report" ] || fail "desktop-file-validate reported: $report"

[ "$(basename "$file" .desktop)" = "$app_id" ] || fail "file name is not $app_id.desktop"
grep -qx "Exec=honomitsu" "$file" || fail "Exec is not the bin/ command honomitsu"
grep -qx "Icon=$app_id" "$file" || fail "Icon is not the hicolor name $app_id"
grep -q '^Name\[ja\]=ホノミツ$' "$file" || fail "no Japanese name ホノミツ"
exit $status
