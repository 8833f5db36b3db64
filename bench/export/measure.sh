#!/usr/bin/env bash
# measure.sh - roseheart-export's speed and memory on the sample show's first 60 s at 1920x1080
# and 30 fps, as .mp4 and .webm, each against the route through the preview's screenshots and
# the ffmpeg program (screenshot_route.sh). Every command runs RUNS times (default 3), the two
# of a pair in turn, under /usr/bin/time; the script prints each run's wall seconds and peak
# memory, then the median with min-max of each figure.
# usage: bench/export/measure.sh BUILD_DIR [RUNS]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$1" && pwd)
RUNS=${2:-3}
WORK=$(mktemp -d /tmp/export-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

# Appends "wall-seconds peak-kilobytes" of one run of the command to FILE.
measure() {
  local file=$1; shift
  /usr/bin/time -a -o "$file" -f '%e %M' "$@" >/dev/null 2>"$WORK/errors" || {
    cat "$WORK/errors" >&2
    exit 1
  }
}

summary() {
  python3 - "$1" <<'PY'
import statistics, sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
for name, values in (("wall s", [r[0] for r in rows]), ("peak MB", [r[1] / 1024 for r in rows])):
    print(f"  {name}: median {statistics.median(values):.1f} "
          f"(min {min(values):.1f}, max {max(values):.1f}; {len(values)} runs)")
PY
}

for ext in mp4 webm; do
  for _ in $(seq "$RUNS"); do
    measure "$WORK/export.$ext" "$BUILD/bin/roseheart-export" "$HERE/../../sample/Default" \
      -o "$WORK/out.$ext" --until 60000 --quiet
    measure "$WORK/route.$ext" "$HERE/screenshot_route.sh" "$BUILD" "$WORK/route.$ext"
  done
  echo "##### roseheart-export, 60 s at 1920x1080 and 30 fps, .$ext"
  summary "$WORK/export.$ext"
  echo "##### preview screenshots + ffmpeg, .$ext (peak: the largest single process)"
  summary "$WORK/route.$ext"
done
