#!/usr/bin/env bash
# The SDL backend on a private X server: keyed pixels show the window behind and let clicks
# through, moves of the keyed window arrive, the on-top window stays above the full-screen window
# after that is clicked, the popup menu stands where it was put, clicks are counted, and Esc
# ends the program with its exit code.
# usage: run_probe.sh PROBE none|openbox|fluxbox
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
probe=$1
start_x_session "$2"

main=2040C0 block=FF0000 popup=00C000
# The keyed window covers the screen; moved up by 50 its opaque block stands at 100,50 200x100.
start_program "$WORK/probe.log" "$probe" --exit-code 7 --move 50
expect_line "$WORK/probe.log" '^ready'
expect_pixels 150,60=$block 150,160=$main 400,300=$main 90,60=$main \
  610,50=$popup 719,119=$popup 599,50=$main 720,120=$main

xdotool mousemove 400 300 click 1
expect_line "$WORK/probe.log" '^down main 400 300 400 300 button 1 clicks 1$'
expect_pixels 150,60=$block 400,300=$main

xdotool mousemove 150 100 click 1
expect_line "$WORK/probe.log" '^down keyed 150 150 150 100 button 1 clicks 1$'

xdotool mousemove 500 400 click --repeat 2 --delay 80 1
expect_line "$WORK/probe.log" '^down main 500 400 500 400 button 1 clicks 2$'

xdotool key Escape
expect_exit "$PROGRAM" 7
echo "ok ($2)"
