# Shell helpers for the end-to-end checks, to be sourced: a private Xvfb with an optional window
# manager, pixels of the screen, and waits with time limits. Everything started here is ended
# when the script exits.
WORK=$(mktemp -d /tmp/rh-e2e-XXXXXX)
started=()

end_session() {
  local i pid
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    kill "$pid" 2>/dev/null || true
    wait_until 2 eval "! kill -0 $pid 2>/dev/null" || kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap end_session EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$WORK"/*.log "$WORK"/*.err; do
    [ -s "$f" ] && sed "s|^|  $(basename "$f"): |" "$f" >&2
  done
  exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND every 20 ms until it succeeds, for at most SECONDS
# of wall time however long COMMAND itself takes.
wait_until() {
  local deadline=$((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000))
  shift
  until "$@"; do
    ((${EPOCHREALTIME//[!0-9]/} < deadline)) || return 1
    sleep 0.02
  done
}

# server_is N PID: the server on display N is process PID and takes connections.
server_is() {
  kill -0 "$2" 2>/dev/null && [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$2" ] &&
    DISPLAY=":$1" xprop -root -len 0 >/dev/null 2>&1
}

server_is_or_ended() {
  ! kill -0 "$2" 2>/dev/null || server_is "$1" "$2"
}

wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_x_session none|openbox|fluxbox [WIDTHxHEIGHT]: a private X server of that size (800x600
# unless given) with 24-bit colour, DISPLAY pointing at it.
start_x_session() {
  local size=${2:-800x600}
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipped"
    exit 77
  fi
  # Display numbers from 90 up, away from the servers that other tests pick for themselves; a
  # number is ours once its lock file names our server and the server answers.
  # -noreset: the server would start over each time its last client leaves, and a client that
  # connects meanwhile is refused. Our own check below is such a client, and fluxbox restarts
  # itself once on a new configuration.
  local n pid
  for ((n = 90; n < 140; n++)); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset 2>"$WORK/xvfb.err" &
    pid=$!
    wait_until 10 server_is_or_ended "$n" "$pid" || true
    if server_is "$n" "$pid"; then
      started+=("$pid")
      export DISPLAY=":$n"
      break
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -n "${DISPLAY:-}" ] && [ "$DISPLAY" = ":$n" ] || fail "no X server could be started"
  case "$1" in
    none) ;;
    openbox)
      # A home of its own, so that no user configuration applies and nothing is written outside.
      HOME="$WORK" openbox >"$WORK/wm.log" 2>&1 &
      started+=($!)
      ;;
    fluxbox)
      # No toolbar and no wallpaper: setting one needs a helper that pops up a message box in
      # the middle of the screen when it cannot. A configuration folder that exists already
      # keeps fluxbox from installing its defaults over it.
      mkdir -p "$WORK/.fluxbox"
      printf '%s\n' "session.screen0.toolbar.visible: false" \
        "session.styleOverlay: $WORK/.fluxbox/overlay" >"$WORK/.fluxbox/init"
      printf 'background: none\n' >"$WORK/.fluxbox/overlay"
      HOME="$WORK" fluxbox >"$WORK/wm.log" 2>&1 &
      started+=($!)
      ;;
    *) fail "unknown window manager $1" ;;
  esac
  [ "$1" = none ] || wait_until 10 wm_running || fail "$1 did not start"
}

# start_program LOG COMMAND...: runs COMMAND in the background, its output in LOG; sets PROGRAM.
start_program() {
  local log=$1
  shift
  "$@" >"$log" 2>"${log%.log}.err" &
  PROGRAM=$!
  started+=("$PROGRAM")
}

# screen_pixels X,Y...: takes a screenshot and prints the colour (RRGGBB) at each point.
screen_pixels() {
  import -window root "$WORK/shot.png"
  local format="" point
  for point in "$@"; do format+="%[hex:p{$point}] "; done
  convert "$WORK/shot.png" -format "$format" info:
}

# pixels_are X,Y=RRGGBB...: whether the screen shows those colours; if not, $mismatch says where.
pixels_are() {
  local points=() wanted=() entry actual i
  for entry in "$@"; do
    points+=("${entry%=*}")
    wanted+=("${entry#*=}")
  done
  read -r -a actual <<<"$(screen_pixels "${points[@]}")"
  for i in "${!points[@]}"; do
    if [ "${actual[i]:0:6}" != "${wanted[i]}" ]; then
      mismatch="pixel ${points[i]} is ${actual[i]:-nothing}, expected ${wanted[i]}"
      return 1
    fi
  done
}

# expect_pixels X,Y=RRGGBB...: fails unless the screen shows those colours.
expect_pixels() {
  pixels_are "$@" || fail "$mismatch"
}

# expect_line LOG PATTERN: waits up to 5 s for a line matching PATTERN in LOG.
expect_line() {
  wait_until 5 grep -q -- "$2" "$1" || fail "no line '$2' in $(basename "$1")"
}

# expect_exit PID STATUS: waits up to 5 s for the process to end with STATUS.
expect_exit() {
  wait_until 5 eval "! kill -0 $1 2>/dev/null" || fail "the program did not end"
  local status=0
  wait "$1" || status=$?
  [ "$status" = "$2" ] || fail "exit status $status, expected $2"
}
