#!/usr/bin/env bash
# The AppStream entry: appstreamcli must accept it with no warning, with its
# pedantic checks and its network checks (a software centre shows every URL in
# it, so each must answer), and it must describe this build: its id, its menu
# entry, its version, and how the window writes that version.
# Usage: check_metainfo.sh METAINFO_FILE APP_ID VERSION
set -uo pipefail
file=$1 app_id=$2 version=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

if ! command -v appstreamcli >/dev/null; then
  echo "SKIPPED: appstreamcli is not installed (Debian package appstream)"
  exit 77
fi
appstreamcli validate --pedantic --strict "$file" || fail "appstreamcli validate --pedantic --strict failed"

grep -q "<id>$app_id</id>" "$file" || fail "component id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$file" ||
  fail "launchable is not $app_id.desktop"
# The newest release comes first; it must be the version being built.
newest=$(grep -o '<release version="[^"]*"' "$file" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "newest release is '$newest', the build is $version"
for tag in '<name xml:lang="ja">' '<summary xml:lang="ja">' '<p xml:lang="ja">' \
           '<content_rating type="oars-1.1"' \
           '<project_license>MIT</project_license>'; do
  grep -qF "$tag" "$file" || fail "missing $tag"
done

# The window writes 1.4.1 as 1.41 (major "." minor revision); the description
# says so in both languages, so that a user can match the two.
IFS=. read -r major minor revision <<<"$version"
shown="$major.$minor$revision"
for lang in en ja; do
  if [ "$lang" = ja ]; then
    paragraphs=$(grep -zoP '<p xml:lang="ja">\K[^<]*' "$file" | tr '\0\n' '  ')
  else
    paragraphs=$(grep -zoP '<p>\K[^<]*' "$file" | tr '\0\n' '  ')
  fi
  grep -qF "$version" <<<"$paragraphs" && grep -qF " $shown" <<<"$paragraphs" ||
    fail "the $lang description does not relate $version to the window's $shown"
done
exit $status
