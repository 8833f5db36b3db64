#!/usr/bin/env bash
# Checks Roseheart as a user gets it, from a Release build folder: installed with cmake --install
# into a temporary prefix, and as the Debian package that cpack makes, unpacked into a temporary
# root. Each copy must hold the programs, the sample, the documents and the manual pages; its
# check, preview and exporter must read the sample it brought, and its show must play it. lintian
# must find no error in either package: roseheart, and roseheart-export with FFmpeg.
# usage: scripts/package-test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/tests/e2e/x_session.sh"

# installed PREFIX: what an installation under PREFIX must hold, and that it works.
installed() {
  local prefix=$1 file
  for file in bin/roseheart bin/roseheart-check bin/roseheart-preview bin/roseheart-import \
    bin/roseheart-export share/man/man1/roseheart-export.1.gz \
    share/roseheart/sample/Default/1111.jpg share/roseheart/sample/Default/Music_BG.mp3 \
    share/doc/roseheart/README.md share/doc/roseheart/copyright \
    share/man/man1/roseheart.1.gz share/man/man1/roseheart-check.1.gz \
    share/man/man1/roseheart-preview.1.gz share/man/man1/roseheart-import.1.gz; do
    [ -e "$prefix/$file" ] || fail "$prefix lacks $file"
  done
  local sample=$prefix/share/roseheart/sample/Default
  "$prefix/bin/roseheart-check" "$sample" >"$WORK/check.out" ||
    fail "$prefix/bin/roseheart-check found fault with the sample: $(cat "$WORK/check.out")"
  grep -qx "Content folder: $sample" "$WORK/check.out" || fail "the check read another folder"
  "$prefix/bin/roseheart-preview" --until 30000 --shot-at 30000 --shots "$WORK/shots" \
    --log "$WORK/preview.json" "$sample" || fail "$prefix/bin/roseheart-preview failed"
  [ -s "$WORK/shots/shot-0030000.png" ] || fail "the preview took no shot"
  grep -q "\"path\":\"$sample/Music_BG.mp3\"" "$WORK/preview.json" ||
    fail "the preview played no music from the sample"
  "$prefix/bin/roseheart-export" --quiet --screen 64x48 --until 1000 -o "$WORK/show.mp4" \
    "$sample" || fail "$prefix/bin/roseheart-export failed"
  [ -s "$WORK/show.mp4" ] || fail "the exporter wrote no video"
  # The show itself, for as long as it takes to put its window up.
  start_program "$WORK/show.log" "$prefix/bin/roseheart" "$sample"
  wait_until 20 eval '[ -n "$(xdotool search --name "^Roseheart\$" 2>/dev/null)" ]' ||
    fail "the installed show put up no window titled Roseheart"
  ! grep -q "no content folder" "$WORK/show.err" || fail "the installed show: $(cat "$WORK/show.err")"
  kill "$PROGRAM"
}

start_x_session none

cmake --install "$build" --prefix "$WORK/prefix" >/dev/null
installed "$WORK/prefix"

(cd "$build" && cpack -G DEB >/dev/null)
version=$("$build/bin/roseheart" --version | awk '{ print $NF }')
deb=$build/roseheart_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $deb"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libsdl2-2.0-0 libmpg123-0 libpulse0 libasound2 fonts-arphic-uming; do
  grep -q "\\b$package\\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
export_deb=$build/roseheart-export_${version}_$(dpkg --print-architecture).deb
[ -f "$export_deb" ] || fail "cpack made no $export_deb"
grep -q "\blibavcodec" <<<"$(dpkg-deb -f "$export_deb" Depends)" ||
  fail "the exporter's package does not depend on libavcodec"
dpkg-deb -x "$deb" "$WORK/root"
dpkg-deb -x "$export_deb" "$WORK/root"
installed "$WORK/root/usr"
lintian --fail-on error "$deb" "$export_deb"
echo "package test: ok ($(basename "$deb"), $(basename "$export_deb"))"
