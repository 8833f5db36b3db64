#!/usr/bin/env bash
# The three programs on their command lines: --help and --version on stdout with status 0 and
# without a display; a wrong command line in one line on stderr, with the program's name and
# status 2; and the content folder found by one rule (the argument, or Default in any letter
# case beside the path the program was started by, then beside the program file), a missing one
# named in the same line by each.
# usage: command_lines.sh ROSEHEART ROSEHEART-CHECK ROSEHEART-PREVIEW
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# No program may need a display for what is checked here.
unset DISPLAY WAYLAND_DISPLAY

# run PROGRAM ARGS...: the status in $status, the output in $work/out and $work/err.
run() {
  status=0
  timeout 60 "$@" >"$work/out" 2>"$work/err" || status=$?
}

for program in "$@"; do
  name=$(basename "$program")
  for option in --help -h --version; do
    run "$program" "$option"
    ((status == 0)) && [ -s "$work/out" ] && [ ! -s "$work/err" ] ||
      fail "$name $option: status $status, stderr: $(cat "$work/err")"
  done
  grep -qx "$name (Roseheart) [0-9]*\.[0-9]*\.[0-9]*" "$work/out" ||
    fail "$name --version printed: $(cat "$work/out")"
  for wrong in "--bogus" "--help=x" "-q" "first second"; do
    # shellcheck disable=SC2086
    run "$program" $wrong
    ((status == 2)) && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] &&
      grep -q "^$name: " "$work/err" || fail "$name $wrong: status $status, stderr: $(cat "$work/err")"
  done
done

# Each program hard-linked (or copied) into alone/, and linked to from bin/; bin/ has its own
# content folder in lower case, alone/ none.
mkdir "$work/alone" "$work/bin" "$work/bin/default"
printf '[Love]\r\nName=x\r\n' >"$work/bin/default/Config.ini"
for program in "$@"; do
  name=$(basename "$program")
  ln "$program" "$work/alone/$name" 2>/dev/null || cp "$program" "$work/alone/$name"
  ln -s "../alone/$name" "$work/bin/$name"
done
show=$(basename "$1") check=$(basename "$2") preview=$(basename "$3")

# Found beside the link, whether named by its path or found on PATH: the check reports it, the
# preview plays its music from it.
run "$work/bin/$check"
grep -qx "Content folder: $work/bin/default" "$work/out" || fail "$check via a link: $(cat "$work/out")"
run env PATH="$work/bin:$PATH" "$check"
grep -qx "Content folder: $work/bin/default" "$work/out" || fail "$check on PATH: $(cat "$work/out")"
run "$work/bin/$preview" --until 100 --log "$work/log.json"
((status == 0)) && grep -q "\"path\":\"$work/bin/default/Music_BG.mp3\"" "$work/log.json" ||
  fail "$preview via a link: status $status, log: $(cat "$work/log.json")"

# Missing everywhere: the same line from all three; the check stops, the preview plays on.
for name in "$show" "$check" "$preview"; do
  args=()
  [ "$name" = "$preview" ] && args=(--until 100)
  run "$work/alone/$name" "${args[@]}"
  line=$(head -1 "$work/err")
  [ "$line" = "$name: no content folder $work/alone/Default (give one: $name FOLDER)" ] ||
    fail "$name without a folder said: $line"
  case $name in
    "$check") ((status == 2)) || fail "$check without a folder: status $status" ;;
    "$preview") ((status == 0)) || fail "$preview without a folder: status $status" ;;
  esac
done
echo ok
