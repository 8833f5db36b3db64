#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and headless tests, the
# end-to-end tests on private X servers, and the unit and headless tests again under
# AddressSanitizer with UndefinedBehaviorSanitizer and under ThreadSanitizer.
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
ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e
# Each end-to-end test runs its own X server and times real input: one at a time.
ctest --test-dir build --output-on-failure -L e2e

if [ "${ROSEHEART_QUICK:-0}" != "1" ]; then
  # Light optimisation and no debug information: these builds exist to run the tests once.
  sanitized=(-DROSEHEART_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1
             -DCMAKE_C_FLAGS_DEBUG=-O1)
  build build-asan -DROSEHEART_SANITIZE=address "${sanitized[@]}"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e
  build build-tsan -DROSEHEART_SANITIZE=thread "${sanitized[@]}"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -LE e2e
fi
