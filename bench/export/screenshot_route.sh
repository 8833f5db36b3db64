#!/usr/bin/env bash
# screenshot_route.sh - the way to a video without roseheart-export, for comparison: the
# preview's screenshots of the sample show's first 60 s at 1920x1080 at the frame times of 30 fps,
# then the ffmpeg program encoding them with the exporter's codec settings at quality 75
# (tools/export/encoder_settings.h, tools/export/video_track.cpp).
# usage: bench/export/screenshot_route.sh BUILD_DIR OUTPUT.mp4|OUTPUT.webm
set -euo pipefail
BUILD=$(cd "$1" && pwd)
OUT=$2
SAMPLE=$(cd "$(dirname "$0")/../../sample/Default" && pwd)
SHOTS=$(mktemp -d /tmp/export-shots-XXXXXX)
trap 'rm -rf "$SHOTS"' EXIT
# Frame k shows virtual time floor(k * 1000 / 30) ms, as in the exporter.
TIMES=$(python3 -c 'print(",".join(str(k * 1000 // 30) for k in range(1800)))')
"$BUILD/bin/roseheart-preview" --content "$SAMPLE" --screen 1920x1080 --until 60000 \
  --shot-at "$TIMES" --shots "$SHOTS"
case "$OUT" in
  *.mp4) codec=(-c:v libx264 -preset veryfast -tune zerolatency -crf 17 -profile:v high) ;;
  *.webm) codec=(-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -row-mt 0 -lag-in-frames 0
                 -crf 24 -b:v 0) ;;
  *) echo "screenshot_route.sh: OUTPUT must end in .mp4 or .webm" >&2; exit 2 ;;
esac
ffmpeg -v error -y -framerate 30 -pattern_type glob -i "$SHOTS/shot-*.png" \
  -vf scale=out_color_matrix=bt709:out_range=tv -pix_fmt yuv420p -colorspace bt709 \
  -color_primaries bt709 -color_trc bt709 -color_range tv -g 60 "${codec[@]}" -threads 1 "$OUT"
