#!/usr/bin/env bash
# measure.sh - peak memory, wall time and processor time (user + system, which a busy machine
# does not stretch as it does the wall time) of the preview (30 virtual seconds at 1920x1080)
# and of the check, on every folder that make_hostile_folders.py made, one line each.
# usage: bench/limits/measure.sh BIN_DIR FOLDERS [SECONDS_ALLOWED, default 600]
# BIN_DIR holds roseheart-preview and roseheart-check. A run that passes the time allowed shows
# as "timeout".
set -uo pipefail
BIN=$1
ROOT=$2
LIMIT=${3:-600}
# Prints "MB wall cpu" of one run, from GNU time, which writes a line of its own first when the
# status is not 0.
measure() {
  local out
  out=$(mktemp)
  /usr/bin/time -f "%M %e %U %S" -o "$out" timeout "$LIMIT" "$@" >/dev/null 2>&1
  if [ $? -eq 124 ]; then
    echo "timeout - -"
  else
    tail -1 "$out" | awk '{printf "%.1f %.2f %.2f\n", $1 / 1024, $2, $3 + $4}'
  fi
  rm -f "$out"
}
printf "%-28s %19s %19s\n" "" "preview" "check"
printf "%-28s %7s %5s %5s %7s %5s %5s\n" folder MB wall cpu MB wall cpu
for folder in "$ROOT"/*/; do
  content="${folder%/}/Default"
  read -r pm pw pc < <(measure "$BIN/roseheart-preview" --content "$content" --until 30000)
  read -r cm cw cc < <(measure "$BIN/roseheart-check" "$content")
  printf "%-28s %7s %5s %5s %7s %5s %5s\n" "$(basename "$folder")" "$pm" "$pw" "$pc" "$cm" "$cw" "$cc"
done
