#!/usr/bin/env bash
# Checks the packages dpkg-buildpackage made (build_deb.sh) as dpkg and the
# archive would see them: a native source package of this version, the
# binary package's control fields, run-time dependencies and file layout, a
# menu entry that still validates once unpacked, the changelog of this
# version, the licence as LICENSE words it, a program stripped and built with
# Debian's hardening whose debug symbols are in the -dbgsym package, dates
# that do not depend on when it was built, and what lintian says of it all.
# Usage: check_deb_package.sh DEB_DIR SOURCE_DIR VERSION APP_ID PROGRAMDIR
set -uo pipefail
debs=$1 source=$2 version=$3 app_id=$4 programdir=$5
status=0
fail() { echo "FAIL: $*"; status=1; }

if ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: dpkg-deb is not installed"
  exit 77
fi
# One version: the program's (project() in CMakeLists.txt) is the newest
# entry of debian/changelog, which gives the packages theirs.
newest=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
if [ "$newest" != "$version" ]; then
  echo "FAIL: debian/changelog's newest entry is $newest, the program is $version"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$debs/honomitsu_${version}_$arch.deb
dbgsym=$debs/honomitsu-dbgsym_${version}_$arch.deb
changes=$debs/honomitsu_${version}_$arch.changes
dsc=$debs/honomitsu_$version.dsc
for file in "$deb" "$dbgsym" "$changes" "$dsc" "$debs/honomitsu_$version.tar.xz"; do
  [ -f "$file" ] || { echo "FAIL: dpkg-buildpackage made no $(basename "$file")"; ls "$debs"; exit 1; }
done

# A native source package: the version is the program's own, with no Debian
# revision, and there is no orig tarball to fetch.
grep -qx 'Format: 3.0 (native)' "$dsc" || fail "the source package is not 3.0 (native): $(grep Format "$dsc")"
grep -qx "Version: $version" "$dsc" || fail "the source package's version is not $version"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = honomitsu ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
for f in Maintainer Section Description Architecture; do
  [ -n "$(field "$f")" ] || fail "no $f field"
done
# What apt show prints: the window's way of writing the version, in quotes,
# which debian/rules works out from the package's version and hands to
# dpkg-gencontrol for debian/control's description.
IFS=. read -r major minor patch <<<"$version"
window_version="$major.$minor$patch"
description=$(field Description)
for phrase in "this version, $version, as" "\"$window_version\": the program's own way"; do
  grep -qF -- "$phrase" <<<"$description" ||
    fail "the Description lacks '$phrase': $(tail -n 3 <<<"$description" | tr '\n' ' ')"
done

# Names of the packages in a Depends-style list, without versions.
names() { tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/^ *//' -e 's/ *$//' -e '/^$/d'; }
depends=$(field Depends | names)
# qt6-translations-l10n: without it Qt's colour and save dialogs speak English.
required=(libqt6widgets6 libqt6gui6 libqt6core6 libicu72 qt6-qpa-plugins qt6-translations-l10n
          fonts-ipafont-gothic fonts-ipafont-mincho xdg-utils)
for p in "${required[@]}"; do
  grep -qx "$p" <<<"$depends" || fail "Depends lacks $p: $(field Depends)"
done
field Recommends | names | grep -qx qt6-wayland || fail "Recommends lacks qt6-wayland"

listing=$(dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }')
expect() { grep -qxF "$1" <<<"$listing" || fail "the package lacks $1"; }
expect "./usr/bin/honomitsu -> ../$programdir/honomitsu"
expect "./usr/share/applications/$app_id.desktop"
expect "./usr/share/metainfo/$app_id.metainfo.xml"
expect "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
expect "./usr/share/icons/hicolor/256x256/apps/$app_id.png"
expect "./usr/share/doc/honomitsu/copyright"
expect "./usr/share/doc/honomitsu/changelog.gz"
expect "./usr/$programdir/honomitsu"
expect "./usr/$programdir/honomitsu-window.so"
expect "./usr/share/bash-completion/completions/honomitsu"
# The help page where Debian puts a program's data, and links to it where
# the program looks: lintian then has nothing to be told.
for help in readme.html readme-window.png; do
  expect "./usr/share/honomitsu/$help"
  expect "./usr/$programdir/$help -> $(realpath -m --relative-to="/usr/$programdir" "/usr/share/honomitsu")/$help"
done

dpkg-deb -x "$deb" "$scratch/root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/$app_id.desktop" ||
    fail "the packaged menu entry does not validate"
fi

doc=$scratch/root/usr/share/doc/honomitsu
# The manual page, written for the prefix /usr that the package build
# configures, names the program's folders there and every file the program
# writes besides the documents.
page=$(zcat "$scratch/root/usr/share/man/man1/honomitsu.1.gz" 2>/dev/null)
[ -n "$page" ] || fail "the package has no manual page honomitsu.1.gz"
! grep -n '@[A-Z_]*@' <<<"$page" || fail "the manual page keeps placeholders"
for path in "/usr/$programdir/honomitsu" /usr/bin/honomitsu /usr/share/honomitsu/readme.html \
            "/usr/$programdir/readme.html" 'honomitsu-preview/preview-*.html'; do
  grep -qF -- "${path//-/\\-}" <<<"$page" || fail "the manual page does not name $path"
done
if [ -f "$doc/changelog.gz" ]; then
  newest=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>&1)
  [ "$newest" = "$version" ] || fail "the changelog's newest entry is '$newest', the package is $version"
fi
head -n 1 "$doc/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
# debian/copyright is written by hand: it must still say what LICENSE says,
# its holders on the Copyright line and the permission text as the body of
# the Expat licence (a blank line written as " .").
holders=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
grep -qxF "Copyright: $holders" "$doc/copyright" ||
  fail "the copyright file does not name LICENSE's holders ($holders)"
if [ "$(sed -n '/^Permission/,$p' "$source/LICENSE" | sed -e 's/^$/./' -e 's/^/ /')" != \
     "$(sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2)" ]; then
  fail "the copyright file's Expat text differs from LICENSE"
fi

# Stripped by dh_strip: no compiler notes and no debug information left in
# the program or its module; the debug information is in the -dbgsym package,
# found by each file's build ID.
program=$scratch/root/usr/$programdir/honomitsu
dpkg-deb -x "$dbgsym" "$scratch/dbgsym"
for elf in "$program" "$scratch/root/usr/$programdir/honomitsu-window.so"; do
  name=$(basename "$elf")
  if readelf -SW "$elf" | grep -qE ' \.(comment|note|debug_info|symtab) '; then
    fail "$name keeps a .comment, .note, .debug_info or .symtab section"
  fi
  id=$(readelf -nW "$elf" | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p')
  debug=$scratch/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  if [ -z "$id" ]; then
    fail "$name has no build ID"
  elif [ ! -f "$debug" ]; then
    fail "the -dbgsym package has no .build-id/${id:0:2}/${id:2}.debug for $name"
  elif ! readelf -SW "$debug" 2>/dev/null | grep -q ' \.debug_info '; then
    fail "the -dbgsym package's file for $name has no .debug_info"
  fi
done

# Debian's hardening, read off the packaged program: bound at start-up
# (BIND_NOW), a read-only relocation table (GNU_RELRO), position-independent,
# the stack protector, and libc calls fortified to their checking *_chk forms.
# (debian/rules asks dpkg-buildflags for all of it.)
dynamic=$(readelf -dW "$program" 2>&1)
grep -qE '\(FLAGS\) +BIND_NOW' <<<"$dynamic" || fail "the program lacks FLAGS BIND_NOW"
grep -qE '\(FLAGS_1\) +Flags:.* NOW' <<<"$dynamic" || fail "the program lacks FLAGS_1 NOW"
grep -qE '\(FLAGS_1\) +Flags:.* PIE' <<<"$dynamic" || fail "the program is not position-independent"
readelf -lW "$program" | grep -qw GNU_RELRO || fail "the program has no GNU_RELRO segment"
symbols=$(readelf --dyn-syms -W "$program" | awk '{ print $8 }' | sed 's/@.*//')
grep -qx '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
fortified=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$symbols" | grep -vx '__stack_chk_fail')
[ -n "$fortified" ] || fail "the program calls no fortified (_chk) libc function"

# The same commit makes the same package: rcc dates the window's icons by the
# release, not by when the files were checked out (its dates are big-endian
# milliseconds in the module's resource data), and no member of the .deb, nor
# the .deb itself, is dated later than the release: the newest entry of
# debian/changelog, which dpkg-buildpackage hands on as SOURCE_DATE_EPOCH.
release_date=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
python3 - "$release_date" "$scratch/root/usr/$programdir/honomitsu-window.so" "$deb" <<'EOF' || status=1
import io, subprocess, sys, tarfile
release, module, deb = int(sys.argv[1]), sys.argv[2], sys.argv[3]
if open(module, "rb").read().count((release * 1000).to_bytes(8, "big")) == 0:
    print("FAIL: no resource in honomitsu-window.so is dated by the release (%d)" % release)
    sys.exit(1)
late = []
for part in ("--ctrl-tarfile", "--fsys-tarfile"):
    tar = subprocess.run(["dpkg-deb", part, deb], stdout=subprocess.PIPE, check=True).stdout
    late += [m.name for m in tarfile.open(fileobj=io.BytesIO(tar)) if m.mtime > release]
# The ar container's members: a 60-byte header each, its date at bytes 16-27.
data, at = open(deb, "rb").read(), 8
while at + 60 <= len(data):
    name, mtime, size = data[at:at + 16], int(data[at + 16:at + 28]), int(data[at + 48:at + 58])
    if mtime > release:
        late.append(name.decode().strip())
    at += 60 + size + size % 2
if late:
    print("FAIL: dated after the release: " + " ".join(late[:5]))
    sys.exit(1)
EOF

if ! command -v lintian >/dev/null; then
  [ "$status" -ne 0 ] && exit "$status"
  echo "SKIPPED: lintian is not installed (Debian package lintian)"
  exit 77
fi
# lintian leaves a temporary file behind on every run (mldbm-elf-*): in the
# scratch folder, the trap takes it away.
export TMPDIR=$scratch
lintian --fail-on error,warning --display-info "$changes" 2>&1 |
  grep -v 'running with root privileges is not recommended'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian found errors or warnings in the packages"

# Each override in the packages still matches a hint (lintian reports one that
# matches nothing only as information), and lintian shows each with its
# reason: the comment lines straight above an override are its N: lines, and
# an override without one of its own is shown bare.
shown=$(lintian --pedantic --display-info --show-overrides "$changes" 2>&1 | grep -v 'running with root privileges')
grep -E '(unused|mismatched)-override' <<<"$shown" | while read -r line; do
  echo "FAIL: lintian: $line"
done | grep . && status=1
bare=$(awk '/^O: / && previous !~ /^N: / { print } { previous = $0 }' <<<"$shown")
[ -z "$bare" ] || fail "overrides without a reason of their own: ${bare//$'\n'/ | }"
exit $status
