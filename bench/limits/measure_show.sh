#!/usr/bin/env bash
# measure_show.sh - the real show on every folder that make_hostile_folders.py made, on a private
# 1920x1080 X server with a private PulseAudio: the time to its first full frame (the preview's
# frame at 0 ms is the reference; 6 of 9 screen blocks must match it) and the peak memory of the
# show's process after SECONDS s of playing, one line each.
# usage: bench/limits/measure_show.sh BUILD_DIR FOLDERS [SECONDS, default 30]
# BUILD_DIR holds bin/roseheart, bin/roseheart-preview and bench/show/first_frame_waiter.
# Debian packages: those of ../lib.sh
set -euo pipefail
BUILD=$(cd "$1" && pwd)
ROOT=$2
PLAY=${3:-30}
source "$(dirname "$0")/../lib.sh"
start_xvfb
start_pulse

printf "%-28s %10s %8s\n" folder first_ms peak_MB
for folder in "$ROOT"/*/; do
  content="${folder%/}/Default"
  "$BUILD/bin/roseheart-preview" --content "$content" --until 1 --shot-at 0 \
    --shots "$BENCH_WORK/shots" >/dev/null 2>&1
  convert "$BENCH_WORK/shots/shot-0000000.png" "$BENCH_WORK/first.ppm"
  # Into a file: the show goes on running with the waiter's output, and a pipe would wait for it.
  "$BUILD/bench/show/first_frame_waiter" -k 6 -T 20 "$BENCH_WORK/first.ppm" \
    "$BUILD/bin/roseheart" "$content" >"$BENCH_WORK/waiter.out" 2>/dev/null || true
  line=$(cat "$BENCH_WORK/waiter.out")
  pid=$(sed -n 's/^pid=\([0-9]*\).*/\1/p' <<<"$line")
  paint=$(sed -n 's/.*paint_ms=\([-0-9.]*\).*/\1/p' <<<"$line")
  sleep "$PLAY"
  hwm=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/"$pid"/status 2>/dev/null || echo "-")
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  rm -rf "$BENCH_WORK/shots"
  printf "%-28s %10s %8s\n" "$(basename "$folder")" "$paint" "$hwm"
  sleep 0.5
done
