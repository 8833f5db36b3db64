#!/usr/bin/env bash
# compositor_climb.sh - the two ways to make a colour-keyed window, weighed while the subtitle
# climbs: shaped (bounding and input shape, as our backend makes it) and argb (a 32-bit window
# whose key pixels are fully transparent, with an input shape only). Each climbs MOVES pixels,
# one every 10 ms as the sample's subtitle does (compositor_climb), on a private 1920x1080 X server
# with no compositing manager, under xcompmgr, and under picom (xrender backend). The CPU of the X
# server, of the compositing manager and of the client over the climb is taken, in turn, R times
# each (shaped argb shaped argb ...); then the screens the two ways leave are compared, pixel for
# pixel (differing_pixels: 0 is the same look).
# usage: bench/backend/compositor_climb.sh BUILD_DIR [-r R] [MOVES]
# Debian packages: those of ../lib.sh, and xcompmgr picom
set -euo pipefail
BUILD=$(cd "$1" && pwd)
shift
R=3
source "$(dirname "$0")/../lib.sh"
read_run_options "$@"
MOVES=${REST[0]:-300}
climb=$BUILD/bench/backend/compositor_climb
start_xvfb

# one WAY COMPOSITOR_PID: one climb; prints its figures and leaves the screen in $BENCH_WORK/WAY.png.
one() {
  local way=$1 manager=$2 pid x0 x1 m0 m1 c0 c1 t0 t1
  coproc CLIMB { exec "$climb" "$way" "$MOVES" 10 700; }
  pid=$CLIMB_PID
  read -r _ <&"${CLIMB[0]}"  # ready
  x0=$(cpu_ns "$XVFB_PID"); m0=$(cpu_ns "$manager"); c0=$(cpu_ns "$pid"); t0=$(date +%s%N)
  read -r _ <&"${CLIMB[0]}"  # climbed
  x1=$(cpu_ns "$XVFB_PID"); m1=$(cpu_ns "$manager"); c1=$(cpu_ns "$pid"); t1=$(date +%s%N)
  sleep 0.3
  import -window root "$BENCH_WORK/$way.png"
  wait "$pid" 2>/dev/null || true
  awk -v x=$((x1 - x0)) -v m=$((m1 - m0)) -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v n="$MOVES" 'BEGIN {
    printf "x_us_per_move=%.1f manager_us_per_move=%.1f client_us_per_move=%.1f both_us_per_move=%.1f\n",
      x / n / 1e3, m / n / 1e3, c / n / 1e3, (x + m) / n / 1e3 }'
}

for manager in none xcompmgr picom; do
  manager_pid=$$
  case $manager in
    xcompmgr) xcompmgr >"$BENCH_WORK/manager.log" 2>&1 & manager_pid=$! ;;
    picom) picom --config /dev/null --backend xrender --no-vsync >"$BENCH_WORK/manager.log" 2>&1 &
      manager_pid=$! ;;
  esac
  [ "$manager" = none ] || bench_started+=("$manager_pid")
  sleep 1
  if [ "$manager" != none ]; then
    # A cold climb under the new manager first, so that every measured one finds it warm.
    one shaped "$manager_pid" >/dev/null
  fi
  echo "##### $manager: A = shaped, B = argb; $R pairs of $MOVES moves"
  for _ in $(seq "$R"); do
    a=$(one shaped "$manager_pid")
    b=$(one argb "$manager_pid")
    echo "$(pair shaped argb "$a" "$b") differing_pixels=$(compare -metric AE \
      "$BENCH_WORK/shaped.png" "$BENCH_WORK/argb.png" null: 2>&1 || true)"
  done | summarize
  if [ "$manager" != none ]; then
    kill "$manager_pid"
    wait "$manager_pid" 2>/dev/null || true
  fi
done
