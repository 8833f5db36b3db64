#!/usr/bin/env bash
# memory.sh - the show's memory, one build against another: each plays a copy of the sample with
# the bench's 1920x1080 background and music (make_assets.sh) on a private X server with a
# private PulseAudio null sink, in turn, R times each (A B A B ...). After SETTLE s (the heart is
# complete and the music plays) it reads the show's VmRSS and VmHWM; then the A/B ratio of each
# pair.
# usage: bench/show/memory.sh BUILD_A BUILD_B [-r R] [-s SETTLE]
# example: bench/show/memory.sh build ../main/build -r 5
# Debian packages: those of ../lib.sh
set -euo pipefail
A=$(cd "$1" && pwd)
B=$(cd "$2" && pwd)
shift 2
R=5 SETTLE=35
source "$(dirname "$0")/../lib.sh"
read_run_options "$@"
start_show_stage
show=$BENCH_WORK/show
bench_show "$show" bg1080

# one BUILD: one run of the show of BUILD; prints its VmRSS and VmHWM in kB.
one() {
  local pid
  "$1/bin/roseheart" "$show" >/dev/null 2>&1 &
  pid=$!
  sleep "$SETTLE"
  awk '$1 == "VmRSS:" { rss = $2 } $1 == "VmHWM:" { hwm = $2 } END { print rss, hwm }' \
    /proc/"$pid"/status
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

echo "##### A = $A, B = $B; $R pairs, each read after ${SETTLE} s"
for _ in $(seq "$R"); do
  a=$(one "$A")
  b=$(one "$B")
  echo "$a $b" | awk '{ printf "a_rss_kb=%d a_hwm_kb=%d b_rss_kb=%d b_hwm_kb=%d ratio_hwm=%.3f\n",
    $1, $2, $3, $4, $2 / $4 }'
done | tee /dev/stderr | summarize
