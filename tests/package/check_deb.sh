#!/usr/bin/env bash
# Builds the Debian package in the given build folder, unpacks it into a
# scratch folder and checks its files, its desktop entry and its dependencies.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$build"
cpack -G DEB -B "$scratch/out" >/dev/null
deb=$(ls "$scratch"/out/pendelbild_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
fail() { echo "FAIL: $*"; exit 1; }
for f in usr/bin/pendelbild usr/share/applications/pendelbild.desktop \
         usr/share/icons/hicolor/scalable/apps/pendelbild.svg; do
    [ -e "$scratch/root/$f" ] || fail "$f missing"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/pendelbild.png"
    [ -e "$png" ] || fail "icon $size missing"
    file "$png" | grep -q "$size x $size" || fail "icon $size has the wrong size: $(file "$png")"
done
desktop-file-validate "$scratch/root/usr/share/applications/pendelbild.desktop" || fail "desktop entry"
grep -q '^Categories=Education;Science;Physics;$' "$scratch/root/usr/share/applications/pendelbild.desktop" \
    || fail "categories"
metainfo="$scratch/root/usr/share/metainfo/de.fachgruppe_physik.pendelbild.metainfo.xml"
[ -e "$metainfo" ] || fail "AppStream metadata missing"
appstreamcli validate --no-net "$metainfo" || fail "AppStream metadata"
grep -q '<launchable type="desktop-id">pendelbild.desktop</launchable>' "$metainfo" || fail "launchable"
# Every language's texts merged in: English beside German.
grep -q '^Comment\[en\]=Phasor diagram' "$scratch/root/usr/share/applications/pendelbild.desktop" \
    || fail "the desktop entry's English comment"
grep -q '<summary xml:lang="en">Phasor and line diagram' "$metainfo" || fail "the English summary"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    echo "$depends" | grep -q "$lib" || fail "dependency $lib not computed"
done
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
echo "package ok: $(basename "$deb")"
