#!/usr/bin/env bash
# The pictures and the music that the bench scripts measure with, made the same on every run;
# files that exist are kept.
#   bg1080.jpg    a 1920x1080 photo-like JPEG (ImageMagick's plasma fractal), quality 90, 4:2:0
#   big4000.jpg   the same kind of picture at 4000x3000
#   tones60.mp3   60 s of synthesised chords over a soft pad, 44.1 kHz stereo, 128 kbit/s CBR
# usage: bench/make_assets.sh [DIR]   (default /tmp/roseheart-bench-assets)
# Debian packages: imagemagick sox libsox-fmt-mp3 lame
set -euo pipefail
out=${1:-/tmp/roseheart-bench-assets}
mkdir -p "$out"
cd "$out"
[ -f bg1080.jpg ] || convert -seed 42 -size 1920x1080 plasma:fractal -sampling-factor 2x2 \
  -quality 90 bg1080.jpg
[ -f big4000.jpg ] || convert -seed 7 -size 4000x3000 plasma:fractal -sampling-factor 2x2 \
  -quality 90 big4000.jpg
if [ ! -f tones60.mp3 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  notes=(262 294 330 392 440 523 587 659 784 880)
  RANDOM=42
  chords=()
  for i in $(seq 0 119); do
    low=${notes[RANDOM % 10]} high=${notes[RANDOM % 10]}
    sox -n -r 44100 -c 2 -b 16 "$work/c$i.wav" synth 0.5 pluck "$high" pluck $((low / 2)) \
      fade q 0.01 0.5 0.05 vol 0.6 2>/dev/null
    chords+=("$work/c$i.wav")
  done
  sox "${chords[@]}" "$work/chords.wav"
  sox -n -r 44100 -c 2 -b 16 "$work/pad.wav" synth 60 sine 131 sine 196 tremolo 0.5 40 vol 0.25
  sox -m "$work/chords.wav" "$work/pad.wav" "$work/tones.wav"
  lame --quiet -b 128 --cbr "$work/tones.wav" tones60.mp3
fi
ls -l "$out"
