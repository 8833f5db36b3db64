#!/usr/bin/env bash
# measure.sh - the show's figures against its anchors, with the shared bench scripts (BENCH, default
# ../shared/bench beside the project; run its make-assets.sh once):
#   1. the show as built (Default/ beside the binary: a 1920x1080 JPEG background): first frame
#      against feh, steady state against the floor and against feh + mpg123, memory (program.sh);
#   2. the same show with a 4000x3000 background (a copy of the binary and its folder);
#   3. 500 one-pixel moves of a full-screen colour-keyed window (bench_keyed_moves) under a
#      private 1920x1080 X server.
# usage: bench/show/measure.sh BUILD_DIR [program.sh options, default -n 15 -m 5 -idle 10 -settle 3]
# example: bench/show/measure.sh build-perf > /tmp/show-figures.txt
set -euo pipefail
BUILD=$(cd "$1" && pwd)
shift
OPTIONS=("$@")
[ ${#OPTIONS[@]} -gt 0 ] || OPTIONS=(-n 15 -m 5 -idle 10 -settle 3)
BENCH=${BENCH:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/bench}
ASSETS=${ASSETS:-/tmp/bench-assets}
[ -f "$ASSETS/big4000.jpg" ] || "$BENCH/make-assets.sh" "$ASSETS" >/dev/null

echo "##### 1. the show, 1920x1080 background"
"$BENCH/program.sh" "${OPTIONS[@]}" "$BUILD/bin/roseheart"

echo "##### 2. the show, 4000x3000 background"
BIG=$(mktemp -d /tmp/show-big-XXXXXX)
trap 'rm -rf "$BIG"' EXIT
cp "$BUILD/bin/roseheart" "$BIG/"
cp -r "$BUILD/bin/Default" "$BIG/"
cp "$ASSETS/big4000.jpg" "$BIG/Default/1111.jpg"
"$BENCH/program.sh" "${OPTIONS[@]}" "$BIG/roseheart"

echo "##### 3. 500 one-pixel moves of a full-screen colour-keyed window"
(
  source "$BENCH/_lib.sh"
  start_xvfb
  "$BUILD/bench/backend/bench_keyed_moves" --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=false
)
