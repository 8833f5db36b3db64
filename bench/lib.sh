# Helpers of the bench scripts, to be sourced. Everything started here is ended, by its process
# id, when the script exits.
#   start_xvfb        a private X server of ${SCREEN:-1920x1080x24}, black at start; sets DISPLAY
#                     and XVFB_PID
#   start_pulse       a private PulseAudio whose null sink takes sound as fast as a sound card
#                     plays it, and discards it; sets PULSE_PID and points the programs at it
#   cpu_ns PID        the CPU time of all the threads of PID so far, in nanoseconds
#   tree_ns PID       the same for PID and every process below it
#   pair A B FIGURES_A FIGURES_B
#                     two runs' figures (key=value pairs) as one line each, keys prefixed by
#                     A_ and B_, the second with the ratio_ of each figure, A over B
#   summarize         reads lines of key=value pairs and prints median, min, max and count of
#                     each key; -1 stands for a value that could not be measured
#   make_assets DIR   the pictures and the music the measurements use (see make_assets.sh)
#   start_show_stage  what every measurement of the show starts from: the bench's assets in
#                     $ASSETS (make_assets), a private X server and a private sound server
#   bench_show DIR BACKGROUND
#                     a copy of the sample content in DIR with the bench's BACKGROUND.jpg and
#                     music from $ASSETS, which make_assets has made
#   read_run_options ARGS...
#                     -r R (runs), -w WIN (seconds measured) and -s SETTLE (seconds waited
#                     before) into R, WIN and SETTLE; the arguments after them into REST
# Debian packages: xvfb x11-utils pulseaudio pulseaudio-utils imagemagick sox libsox-fmt-mp3 lame
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BENCH_WORK=$(mktemp -d /tmp/roseheart-bench-XXXXXX)
bench_started=()

bench_end() {
  local pid
  for pid in "${bench_started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${bench_started[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$BENCH_WORK"
}
trap bench_end EXIT

start_xvfb() {
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${SCREEN:-1920x1080x24}" -nolisten tcp -br -noreset \
    >"$BENCH_WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  bench_started+=("$XVFB_PID")
  export DISPLAY=":$n"
  local i
  for i in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb :$n did not start: $(cat "$BENCH_WORK/xvfb.log")" >&2
  return 1
}

start_pulse() {
  export XDG_RUNTIME_DIR=$BENCH_WORK/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit -L module-null-sink \
    -L module-native-protocol-unix -L module-always-sink >"$BENCH_WORK/pulse.log" 2>&1 &
  PULSE_PID=$!
  bench_started+=("$PULSE_PID")
  export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
  local i
  for i in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "PulseAudio did not start: $(cat "$BENCH_WORK/pulse.log")" >&2
  return 1
}

cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}

tree_ns() {
  local total child
  total=$(cpu_ns "$1")
  for child in $(pgrep -P "$1" || true); do total=$((total + $(tree_ns "$child"))); done
  echo "$total"
}

pair() {
  sed "s/\([a-z_]*\)=/$1_\1=/g" <<<"$3"
  paste -d' ' <(tr ' ' '\n' <<<"$3") <(tr ' ' '\n' <<<"$4") | awk -v b="$2" '{
    split($1, x, "="); split($2, y, "=")
    printf "%s_%s=%s ", b, y[1], y[2]
    if (y[2] > 0 && x[2] >= 0) printf "ratio_%s=%.3f ", x[1], x[2] / y[2] }
    END { print "" }'
}

summarize() {
  awk '
    {
      for (i = 1; i <= NF; i++) {
        if (split($i, kv, "=") != 2 || kv[2] !~ /^-?[0-9.]+([eE][-+]?[0-9]+)?$/) continue
        if (kv[2] == -1) { missed[kv[1]]++; continue }
        if (!(kv[1] in count)) keys[++nkeys] = kv[1]
        values[kv[1], ++count[kv[1]]] = kv[2] + 0
      }
    }
    END {
      printf "%-34s %12s %12s %12s %4s\n", "figure", "median", "min", "max", "n"
      for (k = 1; k <= nkeys; k++) {
        key = keys[k]; n = count[key]
        for (i = 1; i <= n; i++) v[i] = values[key, i]
        for (i = 2; i <= n; i++) {  # insertion sort: a handful of values
          x = v[i]; j = i - 1
          while (j >= 1 && v[j] > x) { v[j + 1] = v[j]; j-- }
          v[j + 1] = x
        }
        median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "%-34s %12.3f %12.3f %12.3f %4d\n", key, median, v[1], v[n], n
      }
      for (key in missed) printf "%-34s not measured in %d run(s)\n", key, missed[key]
    }'
}

make_assets() {
  "$BENCH_DIR/make_assets.sh" "$1" >/dev/null
}

start_show_stage() {
  ASSETS=${ASSETS:-/tmp/roseheart-bench-assets}
  make_assets "$ASSETS"
  start_xvfb
  start_pulse
}

bench_show() {
  cp -r "$BENCH_DIR/../sample/Default" "$1"
  cp "$ASSETS/$2.jpg" "$1/1111.jpg"
  cp "$ASSETS/tones60.mp3" "$1/Music_BG.mp3"
}

read_run_options() {
  while [ $# -gt 0 ]; do
    case "$1" in
      -r) R=$2; shift 2 ;;
      -w) WIN=$2; shift 2 ;;
      -s) SETTLE=$2; shift 2 ;;
      *) break ;;
    esac
  done
  REST=("$@")
}
