#!/usr/bin/env bash
# The AppStream entry: appstreamcli must accept it with no warning, offline,
# and it must describe this build: its id, its menu entry, its version.
# Usage: check_metainfo.sh METAINFO_FILE APP_ID VERSION
set -uo pipefail
file=$1 app_id=$2 version=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

if ! command -v appstreamcli >/dev/null; then
  echo "SKIPPED: appstreamcli is not installed (Debian package appstream)"
  exit 77
fi
appstreamcli validate --no-net --strict "$file" || fail "appstreamcli validate --no-net --strict failed"

grep -q "<id>$app_id</id>" "$file" || fail "component id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$file" ||
  fail "launchable is not $app_id.desktop"
# The newest release comes first; it must be the version being built.
newest=$(grep -o '<release version="[^"]*"' "$file" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "newest release is '$newest', the build is $version"
for tag in '<name xml:lang="ja">' '<summary xml:lang="ja">' '<p xml:lang="ja">' \
           '<screenshot type="default">' '<content_rating type="oars-1.1"' \
           '<project_license>MIT</project_license>'; do
  grep -qF "$tag" "$file" || fail "missing $tag"
done
exit $status
