#!/usr/bin/env bash
# Synthesises the sample background music, a 24-second loop, and encodes it as MP3.
# Usage: compose_music.sh OUTPUT.mp3
#
# Eight bars at 80 beats a minute over C G Am F C G F G: a plucked arpeggio, a soft bell melody
# and a quiet pad. The reverb tail that runs past the last bar is folded back onto the first, so
# the end flows into the start when the player loops it.
set -euo pipefail

out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

beat=0.75
bar=3
bars=8
length=$((bar * bars))
tail=3

# Every sox runs in repeatable mode, so the pluck noise and the dither are the same on every run.
export SOX_OPTS=-R
synth() { sox -n -r 44100 -c 1 -b 16 "$@"; }

# Time (seconds) of a count of beats.
beats() { awk -v n="$1" -v b="$beat" 'BEGIN { printf "%.4f", n * b }'; }

# Plays a list of "note:beats" (a note of - is a rest) one after the other into a file.
# $1 the file, $2 the voice (bell or pad), the rest the notes.
sequence() {
  local file=$1 voice=$2
  shift 2
  local chain=() first=1 item note len secs
  for item in "$@"; do
    note=${item%%:*}
    len=${item##*:}
    secs=$(beats "$len")
    [ $first -eq 1 ] || chain+=(:)
    first=0
    if [ "$note" = - ]; then
      chain+=(trim 0 "$secs") # silence, cut from the endless null input
    elif [ "$voice" = bell ]; then
      chain+=(synth "$secs" sine "$note" fade h 0.01 "$secs" "$secs")
    else
      # A pad chord: notes joined by "+", swelling in and fading out over its length.
      chain+=(synth "$secs")
      local n
      for n in ${note//+/ }; do chain+=(sine "$n"); done
      chain+=(fade q 0.6 "$secs" 0.9)
    fi
  done
  synth "$file" "${chain[@]}"
}

# The arpeggio: eight plucked eighths a bar. Even and odd notes go to two voices, each note
# ringing for a beat, so that neighbours overlap as on a harp.
arpeggio=(
  C3 G3 C4 E4 G4 E4 C4 G3
  G2 D3 G3 B3 D4 B3 G3 D3
  A2 E3 A3 C4 E4 C4 A3 E3
  F2 C3 F3 A3 C4 A3 F3 C3
  C3 G3 C4 E4 G4 E4 C4 G3
  G2 D3 G3 B3 D4 B3 G3 D3
  F2 C3 F3 A3 C4 A3 F3 C3
  G2 D3 G3 B3 D4 B3 G3 D3
)
for voice in 0 1; do
  chain=()
  for ((i = voice; i < ${#arpeggio[@]}; i += 2)); do
    [ ${#chain[@]} -eq 0 ] || chain+=(:)
    chain+=(synth "$beat" pluck "${arpeggio[$i]}" fade 0 "$beat" 0.15)
  done
  synth "$work/arp$voice.wav" "${chain[@]}"
done

sequence "$work/melody.wav" bell \
  G4:1 C5:1 E5:1 D5:1 \
  D5:2 B4:1 G4:1 \
  A4:1 C5:1 E5:1 G5:1 \
  F5:2 E5:1 C5:1 \
  E5:1.5 D5:0.5 C5:1 E5:1 \
  D5:2 G5:2 \
  A5:1.5 G5:0.5 F5:1 C5:1 \
  D5:2 -:2

sequence "$work/pad.wav" pad \
  C4+E4+G4:4 B3+D4+G4:4 A3+C4+E4:4 A3+C4+F4:4 \
  C4+E4+G4:4 B3+D4+G4:4 A3+C4+F4:4 B3+D4+G4:4

# Place each voice in the stereo field, with the second arpeggio voice half a beat late.
half=$(beats 0.5)
sox "$work/arp0.wav" "$work/arp0s.wav" remix 1v0.55 1v0.35 pad 0 "$tail"
sox "$work/arp1.wav" "$work/arp1s.wav" remix 1v0.35 1v0.55 pad "$half" "$tail"
sox "$work/melody.wav" "$work/melodys.wav" remix 1v0.30 1v0.34 pad 0 "$tail"
sox "$work/pad.wav" "$work/pads.wav" remix 1v0.07 1v0.07 pad 0 "$tail"
sox -m -v 1 "$work/arp0s.wav" -v 1 "$work/arp1s.wav" -v 1 "$work/melodys.wav" -v 1 "$work/pads.wav" \
  "$work/mix.wav" lowpass 5000 reverb 45 50 85 100 12 -3 highpass 60 trim 0 $((length + tail))

# Fold the tail back onto the start, then a few milliseconds of fade at either end keep the
# loop free of clicks where the decoder restarts.
sox "$work/mix.wav" "$work/body.wav" trim 0 "$length"
sox "$work/mix.wav" "$work/tail.wav" trim "$length"
sox -m -v 1 "$work/body.wav" -v 1 "$work/tail.wav" "$work/loop.wav" gain -n -2 fade q 0.005 "$length" 0.01

lame --quiet --noreplaygain -b 112 -q 2 -m j "$work/loop.wav" "$out"
