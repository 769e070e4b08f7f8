#!/usr/bin/env bash
# The manual page renders with man -l without a warning, has the sections a
# reader looks for, and describes every option of the option table.
# Usage: check_manual_page.sh PAGE PRINT_OPTION_NAMES
set -uo pipefail
page=$1 option_names=$2
command -v man >/dev/null || { echo "SKIPPED: man is not installed (Debian: man-db)"; exit 77; }
status=0
fail() { echo "FAIL: $*"; status=1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings=w -l "$page" >"$scratch/text" 2>"$scratch/warnings"
rc=$?
[ "$rc" -eq 0 ] || fail "man -l exited $rc"
[ -s "$scratch/warnings" ] && fail "groff warned: $(head -5 "$scratch/warnings")"
# The rendered text without overstriking, for plain matching.
sed 's/.\x08//g' "$scratch/text" >"$scratch/plain"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES FILES; do
  grep -q "^$section\$" "$scratch/plain" || fail "no section $section"
done
grep -q 'ホノミツ' "$scratch/plain" || fail "the Japanese name did not come through"
# .BR and its kin join their arguments without spaces: words given to one
# of them in prose come out glued, a comma against the next word. Quoted
# attribute values are a format's own bytes ("color:#RRGGBB;background:…"),
# not prose, and are left out of the look.
glued=$(sed 's/"[^"]*"/""/g' "$scratch/plain" | grep -nE '[,;][[:alpha:]]')
[ -z "$glued" ] || fail "words run together (an alternating-font macro given prose?): $glued"

# Every option of the table, each spelling as a word of its own (so that
# --bare-spaces does not stand for --bare), in the rendered page.
options=$("$option_names")
[ -n "$options" ] || fail "the option table names no options"
for option in $options; do
  grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|\$)" "$scratch/plain" ||
    fail "the page does not describe $option"
done
[ "$status" -eq 0 ] && echo "manual page: renders and describes $(echo "$options" | wc -l) options"
exit $status
