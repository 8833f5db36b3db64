#!/usr/bin/env bash
# The real show on a private 1920x1080 X server with the sample content, under random input
# through xdotool: moves, clicks on roses and elsewhere, double clicks, menus opened and
# dismissed, and Enter, about eight a second. The show must stay alive and write nothing on
# standard error, and Esc must end it with status 0 at the end. Its memory (resident set) is
# sampled every five seconds; from the end of the second minute to the end of the run it may
# grow by at most 1 MB.
# usage: soak_real.sh ROSEHEART none|openbox|fluxbox MINUTES [SEED]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x_session.sh"
source_dir=$(cd "$here/../.." && pwd)
wm=$2 minutes=$3 seed=${4:-$((SRANDOM % 1000000))}
W=1920 H=1080
echo "soak_real: $minutes minutes under $wm, seed $seed"
RANDOM=$seed
start_x_session "$wm" "${W}x${H}"

mkdir "$WORK/show"
ln "$1" "$WORK/show/roseheart" 2>/dev/null || cp "$1" "$WORK/show/roseheart"
cp -r "$source_dir/sample/Default" "$WORK/show/Default"
# The roses' middles on this screen, from the show's own heart tables.
mapfile -t roses < <(python3 - "$source_dir" $W $H <<'PY'
import sys
sys.path.insert(0, sys.argv[1] + "/tests/e2e")
from show_content import rose_positions
for x, y in rose_positions(sys.argv[1], int(sys.argv[2]), int(sys.argv[3])):
    print(x + 50, y + 50)
PY
)

xdotool mousemove 5 5
start_program "$WORK/show.log" "$WORK/show/roseheart"
rss() { awk '/^VmRSS/ {print $2}' "/proc/$PROGRAM/status"; }
anywhere() { echo $((RANDOM % W)) $((RANDOM % H)); }
# A point of the background where a menu fits below and to the right: off every rose, since a
# right click on a rose opens no menu, and the Esc meant for the menu would end the show.
menu_point() {
  local x y centre
  while :; do
    x=$((10 + RANDOM % (W - 210))) y=$((10 + RANDOM % (H - 110)))
    for centre in "${roses[@]}"; do
      read -r cx cy <<<"$centre"
      ((x >= cx - 50 && x < cx + 50 && y >= cy - 50 && y < cy + 50)) && continue 2
    done
    echo "$x $y"
    return
  done
}

start=$SECONDS end=$((SECONDS + minutes * 60)) next_sample=$SECONDS
at_two_minutes="" actions=0
while ((SECONDS < end)); do
  if ! kill -0 "$PROGRAM" 2>/dev/null; then
    status=0
    wait "$PROGRAM" || status=$?
    fail "the show ended with status $status after $((SECONDS - start)) s (seed $seed)"
  fi
  [ -s "$WORK/show.err" ] && fail "the show wrote on standard error (seed $seed)"
  if ((SECONDS >= next_sample)); then
    echo "$((SECONDS - start)) s: $(rss) kB after $actions actions"
    ((SECONDS - start >= 120)) && [ -z "$at_two_minutes" ] && at_two_minutes=$(rss)
    next_sample=$((next_sample + 5))
  fi
  roll=$((RANDOM % 100))
  # shellcheck disable=SC2046
  if ((roll < 30)); then
    xdotool mousemove $(anywhere)
  elif ((roll < 55)); then
    xdotool mousemove ${roses[RANDOM % 30]} click 1
  elif ((roll < 62)); then
    xdotool mousemove $(anywhere) click --repeat 2 --delay 80 1
  elif ((roll < 70)); then
    # A menu, dismissed by Esc or by a press elsewhere.
    xdotool mousemove $(menu_point) click 3 sleep 0.3
    if ((RANDOM % 2)); then xdotool key Escape; else xdotool mousemove 5 5 click 1; fi
  elif ((roll < 95)); then
    xdotool key Return
  else
    xdotool mousemove $(anywhere) click 1
  fi
  actions=$((actions + 1))
  sleep 0.1
done

final=$(rss)
echo "end: $final kB after $actions actions; at two minutes: ${at_two_minutes:-none} kB"
# Enter closes a box, Esc a menu; then Esc ends the show, whose heart is long complete.
xdotool key Return sleep 0.3 key Escape sleep 0.3 key Escape
wait_until 10 eval "! kill -0 $PROGRAM 2>/dev/null" || xdotool key Escape
expect_exit "$PROGRAM" 0
[ -s "$WORK/show.err" ] && fail "the show wrote on standard error (seed $seed)"
if [ -n "$at_two_minutes" ] && ((final - at_two_minutes > 1024)); then
  fail "memory grew from $at_two_minutes kB at two minutes to $final kB (seed $seed)"
fi
echo "ok ($wm, seed $seed)"
