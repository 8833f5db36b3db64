#!/usr/bin/env bash
# Makes the sample content folder sample/Default from scratch: the background, the two rose
# pictures, the texts in GBK with CR LF line ends, the settings file and the music. Every file is
# drawn, written or synthesised here, and the same files come out on every run. The result is
# checked before the script ends.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tools=$root/scripts/sample-content
source_dir=$root/sample/source
out=$root/sample/Default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in python3 cjpeg identify sox lame iconv; do
  command -v "$tool" >/dev/null || {
    echo "make-sample-content: $tool is missing; run scripts/setup.sh test" >&2
    exit 1
  }
done
mkdir -p "$out"

echo "background: 1111.jpg"
python3 "$tools/draw_background.py" >"$work/background.ppm"
cjpeg -quality 88 -sample 2x2 -optimize -outfile "$out/1111.jpg" "$work/background.ppm"

echo "roses: MGH_Default.bmp, MGH_Focus.bmp"
python3 "$tools/draw_rose.py" normal "$out/MGH_Default.bmp"
python3 "$tools/draw_rose.py" focus "$out/MGH_Focus.bmp"

# The sources are UTF-8 with LF line ends; the show reads GBK with CR LF line ends.
echo "texts: Subtitle.txt, MsgBox.txt, Config.ini"
to_gbk_crlf() { iconv -f UTF-8 -t GBK "$1" | LC_ALL=C sed 's/$/\r/' >"$2"; }
to_gbk_crlf "$source_dir/Subtitle.utf8.txt" "$out/Subtitle.txt"
to_gbk_crlf "$source_dir/MsgBox.utf8.txt" "$out/MsgBox.txt"
to_gbk_crlf "$source_dir/Config.utf8.ini" "$out/Config.ini"

echo "music: Music_BG.mp3"
"$tools/compose_music.sh" "$out/Music_BG.mp3"

echo "checking"
python3 "$tools/check_content.py" "$out" "$source_dir"
[ "$(identify -format '%m %wx%h' "$out/1111.jpg")" = "JPEG 1920x1080" ] || {
  echo "1111.jpg is not a 1920x1080 JPEG" >&2
  exit 1
}
sox "$out/Music_BG.mp3" -n stat 2>"$work/stat" || {
  cat "$work/stat" >&2
  exit 1
}
awk '/^Length/ { if ($3 < 20 || $3 > 40) { print "Music_BG.mp3 lasts " $3 " s" > "/dev/stderr"; exit 1 } }' \
  "$work/stat"
ls -l "$out"
