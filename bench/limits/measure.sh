#!/usr/bin/env bash
# measure.sh - peak memory and wall time of the preview (30 virtual seconds at 1920x1080) and of
# the check on every folder that make_hostile_folders.py made, one line each:
#   folder  preview-MB  preview-s  check-MB  check-s
# usage: bench/limits/measure.sh BIN_DIR FOLDERS [SECONDS_ALLOWED, default 600]
# BIN_DIR holds roseheart-preview and roseheart-check. A run that passes the time allowed shows
# as "timeout".
set -uo pipefail
BIN=$1
ROOT=$2
LIMIT=${3:-600}
# Prints "MB seconds" of one run, from GNU time's maximum resident set size and elapsed time.
measure() {
  local out
  out=$(mktemp)
  /usr/bin/time -f "%M %e" -o "$out" timeout "$LIMIT" "$@" >/dev/null 2>&1
  local status=$?
  if [ $status -eq 124 ]; then echo "timeout -"; else awk '{printf "%.1f %.2f\n", $1 / 1024, $2}' "$out"; fi
  rm -f "$out"
}
printf "%-30s %10s %10s %10s %10s\n" folder preview-MB preview-s check-MB check-s
for folder in "$ROOT"/*/; do
  content="${folder%/}/Default"
  read -r pm ps < <(measure "$BIN/roseheart-preview" --content "$content" --until 30000)
  read -r cm cs < <(measure "$BIN/roseheart-check" "$content")
  printf "%-30s %10s %10s %10s %10s\n" "$(basename "$folder")" "$pm" "$ps" "$cm" "$cs"
done
