#!/usr/bin/env bash
# The show itself on a private 1366x768 X server, with a content folder made here (show_content.py)
# and short delays. The first run watches the subtitle rise in the configured colour, checks the
# finished heart pixel by pixel, sees the highlight move, pauses and resumes it with double-clicks,
# opens rose messages and closes them with Enter, and ends with Esc. The second run
# right-clicks through a keyed pixel of the rising subtitle, finds the menu at the pointer + 3 and
# ends the show with its one item.
# usage: run_show.sh ROSEHEART none|openbox|fluxbox
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source_dir=$(cd "$here/../.." && pwd)
wm=$2
W=1366 H=768
start_x_session "$wm" "${W}x${H}"

# The show reads the folder Default beside its own binary.
mkdir "$WORK/show"
ln "$1" "$WORK/show/roseheart" 2>/dev/null || cp "$1" "$WORK/show/roseheart"
python3 "$here/show_content.py" make "$WORK/show/Default"
background=$(convert "$WORK/show/Default/1111.jpg" -format '%[hex:p{0,0}]' info:)
frame=808080 face=F0F0F0

# screen COMMAND...: a screenshot read by show_screen.py; its findings in $found.
screen() {
  import -window root -depth 8 "$WORK/shot.ppm"
  found=$(python3 "$here/show_screen.py" "$source_dir" "$WORK/shot.ppm" "$background" "$@" \
    2>"$WORK/screen.err")
}

# fail_with_shot MESSAGE: fails, keeping the last screenshot beside the test's output.
fail_with_shot() {
  convert "$WORK/shot.ppm" "$PWD/show_${wm}_failed.png" 2>/dev/null || true
  fail "$1 (screen: $PWD/show_${wm}_failed.png)"
}

# frozen_screen COMMAND...: screen, with the show stopped while the screenshot is taken, then given
# 50 ms to go on. The subtitle climbs a pixel a millisecond, so the show must not run on unseen
# while a screenshot is read, or whole phases pass between two looks.
frozen_screen() {
  local status=0
  kill -STOP "$PROGRAM"
  screen "$@" || status=$?
  kill -CONT "$PROGRAM"
  sleep 0.05
  return $status
}
subtitle_shown() { frozen_screen subtitle-top && ((found >= 0)); }
# subtitle_between LOW HIGH: the subtitle's top row is in that range; the show is left stopped
# there, for the caller to act on that moment.
subtitle_between() {
  kill -STOP "$PROGRAM"
  screen subtitle-top && ((found >= $1 && found <= $2)) && return 0
  kill -CONT "$PROGRAM"
  sleep 0.05
  return 1
}
heart_shown() { screen heart; }
one_highlight() { heart_shown && [ "$(wc -w <<<"$found")" = 1 ]; }
highlight_left() { one_highlight && [ "$found" != "$1" ]; }
no_highlight() { heart_shown && [ -z "$found" ]; }
some_highlight() { heart_shown && [ -n "$found" ]; }
# box_of TITLE: a window of that exact title exists; its id in $box. xdotool reads the legacy
# title, WM_NAME, in the locale's encoding.
box_of() {
  box=$(LC_ALL=C.UTF-8 xdotool search --name "^$1\$" 2>/dev/null | head -1)
  [ -n "$box" ]
}
no_box_of() { ! box_of "$1"; }

# rose_message ROSE MIN MAX: a click on the rose opens a message box with the rose's title,
# centred on the screen, whose text is MIN to MAX pixels wide; Enter closes it.
rose_message() {
  local title geometry
  title=$(python3 "$here/show_content.py" title "$1")
  # shellcheck disable=SC2046
  xdotool mousemove $(python3 "$here/show_content.py" rose-centre "$source_dir" $W $H "$1") click 1
  wait_until 10 box_of "$title" || fail_with_shot "rose $1 opened no message box titled $title"
  geometry=$(xdotool getwindowgeometry --shell "$box")
  local X Y WIDTH HEIGHT
  eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=' <<<"$geometry")"
  ((X == (W - WIDTH) / 2 && Y == (H - HEIGHT) / 2)) ||
    fail "the box of rose $1 stands at $X,$Y ${WIDTH}x$HEIGHT, not centred"
  screen box "$X" "$Y" "$WIDTH" "$HEIGHT" || fail_with_shot "rose $1: $(cat "$WORK/screen.err")"
  ((found >= $2 && found <= $3)) ||
    fail_with_shot "the box of rose $1 holds text ${found} pixels wide, expected $2 to $3"
  xdotool key Return
  wait_until 5 no_box_of "$title" || fail_with_shot "Enter did not close the box of rose $1"
  xdotool mousemove 5 5
  wait_until 5 heart_shown || fail_with_shot "after the box of rose $1: $(cat "$WORK/screen.err")"
}

# --- First run ---
xdotool mousemove 5 5
start_program "$WORK/show.log" "$WORK/show/roseheart"

wait_until 20 subtitle_shown || fail_with_shot "no subtitle text in the configured colour #00FFFF"
first_row=$found
wait_until 20 subtitle_between 0 $((first_row - 20)) ||
  fail_with_shot "the subtitle did not rise from row $first_row"
kill -CONT "$PROGRAM"

wait_until 60 heart_shown || fail_with_shot "no finished heart: $(cat "$WORK/screen.err")"

wait_until 10 one_highlight || fail_with_shot "no single highlighted rose: $(cat "$WORK/screen.err")"
highlighted=$found
wait_until 10 highlight_left "$highlighted" || fail_with_shot "the highlight stays on rose $highlighted"

xdotool mousemove 100 700 click --repeat 2 --delay 80 1
wait_until 5 no_highlight || fail_with_shot "a double-click did not pause the highlight"
# Paused means it stays so, for longer than several steps of the highlight.
for _ in 1 2 3; do
  no_highlight || fail_with_shot "the paused highlight came back: rose $found"
done
xdotool click --repeat 2 --delay 80 1
xdotool mousemove 5 5
wait_until 5 some_highlight || fail_with_shot "a second double-click did not resume the highlight"
highlighted=$found
wait_until 10 highlight_left "$highlighted" || fail_with_shot "the resumed highlight stays still"

# The pointer goes over roses from here on, and a rose under it may show its hot picture.
rose_message 16 1 60    # a short message
rose_message 7 300 440  # a long one
rose_message 25 100 300 # beyond the last line: the closing wish

xdotool key Escape
expect_exit "$PROGRAM" 0

# --- Second run ---
start_program "$WORK/show.log" "$WORK/show/roseheart"
x=40 y=$((H - 40))
# Stopped with the subtitle's top between the top of the screen and the point, the subtitle
# window covers the point: its top is at most the text's top, and it is a screen high.
wait_until 20 subtitle_between 1 $((y - 20)) || fail_with_shot "no rising subtitle in the second run"
# A keyed pixel there: the background shows through.
pixels_are "$x,$y=$background" || fail_with_shot "$mismatch"
xdotool mousemove $x $y click 3
kill -CONT "$PROGRAM"
wait_until 5 pixels_are "$((x + 3)),$((y + 3))=$frame" ||
  fail_with_shot "no popup menu at $((x + 3)),$((y + 3)) after a right click through the subtitle"
expect_pixels "$((x + 4)),$((y + 4))=$face" "$((x + 2)),$((y + 2))=$background"
xdotool mousemove $((x + 53)) $((y + 16)) click 1
expect_exit "$PROGRAM" 0
echo "ok ($wm)"
