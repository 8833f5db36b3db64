#!/usr/bin/env bash
# Installs the Debian packages that Roseheart needs, for one of two purposes:
#   scripts/setup.sh run    building the show and its tools, and playing it (with a virtual X
#                           server and screenshots where there is no display)
#   scripts/setup.sh test   all of that, and what the tests, the sanitizer and clang builds, the
#                           package check and the sample's own sources need
# Idempotent: when everything is present it installs nothing and prints nothing.
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config help2man
  libsdl2-dev libx11-dev libxext-dev libmpg123-dev libpulse-dev libasound2-dev
  libjpeg62-turbo-dev libpng-dev libgif-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-arphic-uming nlohmann-json3-dev
  xvfb xdotool imagemagick x11-utils
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  openbox fluxbox lintian
  sox libsox-fmt-mp3 lame libjpeg-turbo-progs python3
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
