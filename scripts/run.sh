#!/usr/bin/env bash
# Installs what is missing, builds the show and plays it with the content folder FOLDER, or with
# the sample show when none is given.
# usage: scripts/run.sh [FOLDER]
#
# Without an X display (DISPLAY unset or unreachable) the show plays on a private virtual X server
# instead, and this script saves screenshots of the rising subtitle, the finished heart and an
# open message box to a folder under out/, then ends the show with Esc.
set -euo pipefail
folder=$(realpath -m "${1:-$(dirname "$0")/../sample/Default}")
cd "$(dirname "$0")/.."
scripts/setup.sh run
# A build folder of scripts/test.sh keeps its settings; a new one needs no test libraries.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DROSEHEART_BENCH=OFF -DROSEHEART_EXPORT=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target roseheart -- --no-print-directory
show=$PWD/build/bin/roseheart

if [ -n "${DISPLAY:-}" ] && xprop -root -len 0 >/dev/null 2>&1; then
  exec "$show" "$folder"
fi

echo "no X display (DISPLAY ${DISPLAY:+$DISPLAY is unreachable}${DISPLAY:-is not set}):" \
  "playing the show on a virtual X server (Xvfb) and saving screenshots"
source tests/e2e/x_session.sh
W=1920 H=1080
out=$PWD/out/run-$(date +%Y%m%d-%H%M%S)
mkdir -p "$out"
start_x_session none "${W}x${H}"
start_program "$WORK/show.log" "$show" "$folder"

# The colour of the subtitle and the name, from the settings as the show reads them (0x00BBGGRR,
# red when not given).
color=$(tr -d '\r' 2>/dev/null <"$folder/Config.ini" |
  sed -n 's/^[[:space:]]*[Cc][Oo][Ll][Oo][Rr][[:space:]]*=[[:space:]]*\([0-9]*\).*/\1/p' | head -1)
color=${color:-255}
text=$(printf '#%02X%02X%02X' $((color & 255)) $(((color >> 8) & 255)) $(((color >> 16) & 255)))

# text_box LEFT TOP WIDTH HEIGHT: takes a screenshot; sets $box to the bounding box (WxH+X+Y) of
# the pixels of the text colour within that part of the screen, empty when there are none.
text_box() {
  import -window root "$WORK/shot.png"
  box=$(convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -fill black +opaque "$text" \
    -format '%@' info: 2>/dev/null)
  [ "${box%%+*}" = 0x0 ] && box=""
  return 0
}
# The subtitle is worth a picture once its first line has risen into the upper third.
subtitle_up() {
  text_box 0 0 $W $H
  [ -n "$box" ] && ((${box##*+} <= H / 3))
}
# The name appears in its label in the middle when the heart is complete, and by then the
# subtitle has left: the text colour is nowhere else.
name_shown() {
  text_box 0 0 $W $H
  [ -n "$box" ] || return 1
  local size=${box%%+*} at=${box#*+}
  local w=${size%x*} h=${size#*x} x=${at%+*} y=${at#*+}
  ((x >= W / 2 - 172 && x + w <= W / 2 + 172 && y >= H / 2 - 16 && y + h <= H / 2 + 16))
}
message_box_open() { [ -n "$(xdotool search --name . 2>/dev/null)" ]; }
message_box_closed() { ! message_box_open; }
show_ended() { ! kill -0 "$PROGRAM" 2>/dev/null; }

xdotool mousemove 5 5
if wait_until 120 subtitle_up; then
  cp "$WORK/shot.png" "$out/subtitle.png"
else
  echo "the subtitle did not rise into view (an empty Subtitle.txt?)"
fi

if ! wait_until 180 name_shown; then
  echo "no name appeared in the middle (an empty Name= in Config.ini?): taking the heart as it is"
fi
cp "$WORK/shot.png" "$out/heart.png"

# Rose 1 stands at the notch of the heart, at the first entry of the show's heart tables; the
# middle of its picture is a click on it.
first_entry() { grep -A1 "$1{" content/heart_layout.h | tail -1 | tr -dc '0-9,-' | cut -d, -f1; }
x=$(first_entry kHeartX) y=$(first_entry kHeartY)
xdotool mousemove $((x + W / 2 - 400 + 50)) $((y + H / 2 - 300 + 50)) click 1
if wait_until 10 message_box_open; then
  import -window root "$out/message.png"
  xdotool key Return
  wait_until 10 message_box_closed || true
else
  echo "a click on rose 1 opened no message box"
fi

xdotool mousemove 5 5 key Escape
wait_until 10 show_ended || fail "the show did not end on Esc"
echo "Screenshots of the show are in $out:"
ls "$out"
