#!/usr/bin/env bash
# Drives the bash completion of honomitsu as bash would on Tab: every option
# of the option table is offered, sizes after --size, the format names after
# --format, and file names (spaces and all) after -o and --output, in both
# spellings.
# Usage: check_bash_completion.sh COMPLETION_FILE PRINT_OPTION_NAMES
set -uo pipefail
completion=$1 option_names=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

# shellcheck source=/dev/null
. "$completion" || { echo "FAIL: $completion does not load"; exit 1; }
function=$(complete -p honomitsu 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$function" ] || { echo "FAIL: no completion for honomitsu"; exit 1; }

# offered LINE: what Tab at the end of LINE offers, one a line, sorted. The
# line is split into words as bash splits it (COMP_WORDBREAKS keeps "=").
offered() {
  local line=$1
  read -r -a COMP_WORDS <<<"${line//=/ = }"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  "$function" honomitsu "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect() { # expect LINE WANTED (one a line)
  local got
  got=$(offered "$1")
  [ "$got" = "$(sort <<<"$2")" ] || fail "'$1' offers '${got//$'\n'/ }', not '${2//$'\n'/ }'"
}

# Every option of the table, long and short; and nothing that is not one.
table_options=$("$option_names" | sort)
[ -n "$table_options" ] || fail "the option table names no options"
dashes=$(offered "honomitsu -")
[ "$dashes" = "$table_options" ] ||
  fail "'-' offers other options than the table has: $(diff <(echo "$dashes") <(echo "$table_options") | grep '^[<>]' | tr '\n' ' ')"
expect "honomitsu --pr" "--print"
expect "honomitsu --document --ti" "--title"
expect "honomitsu --print --size " "$(printf '%s\n' 1 2 3 4 5 6 7)"
expect "honomitsu --print --size 1" "1"
expect "honomitsu --print --format " "$("$option_names" --formats)"
expect "honomitsu --print --format=ans" "$(printf '%s\n' ansi ansi256)"
expect "honomitsu --print --from " ""
expect "honomitsu --print AB" ""

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/site"
touch "$scratch/site/index.html" "$scratch/site/my page.html" "$scratch/site/notes.txt"
cd "$scratch" || exit 1
expect "honomitsu --document -o site/" "$(printf '%s\n' site/index.html 'site/my page.html' site/notes.txt)"
expect "honomitsu --document --output site/i" "site/index.html"
expect "honomitsu --document --output=site/m" "site/my page.html"
expect "honomitsu --document -o si" "site"
exit $status
