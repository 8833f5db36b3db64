#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and headless tests, the same
# tests under AddressSanitizer with UndefinedBehaviorSanitizer and under ThreadSanitizer, and the
# end-to-end tests on a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G "Unix Makefiles" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" -- --no-print-directory
}

build build
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${ROSEHEART_QUICK:-0}" != "1" ]; then
  build build-asan -DROSEHEART_SANITIZE=address -DROSEHEART_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e
  build build-tsan -DROSEHEART_SANITIZE=thread -DROSEHEART_BENCH=OFF
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -LE e2e
fi
