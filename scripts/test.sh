#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build with warnings as
# errors runs the unit and headless tests and the end-to-end tests on private X servers, and its
# install and Debian package are checked as a user gets them; then the unit and headless tests
# run again under AddressSanitizer with UndefinedBehaviorSanitizer (built by clang) and under
# ThreadSanitizer (built by gcc).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)
build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G "Unix Makefiles" -DROSEHEART_WERROR=ON -DBUILD_TESTING=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" -- --no-print-directory
}

# Without tests, benchmarks and the exporter, neither GoogleTest, Google Benchmark nor FFmpeg is
# looked for.
bare=$(mktemp -d)
cmake -S . -B "$bare" --no-warn-unused-cli -DBUILD_TESTING=OFF -DROSEHEART_BENCH=OFF \
  -DROSEHEART_EXPORT=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
rm -rf "$bare"

build build -DCMAKE_BUILD_TYPE=Release -DROSEHEART_BENCH=ON
ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e
# Each end-to-end test runs its own X server and times real input: one at a time.
ctest --test-dir build --output-on-failure -L e2e
scripts/package-test.sh build

if [ "${ROSEHEART_QUICK:-0}" != "1" ]; then
  # Light optimisation and no debug information: these builds exist to run the tests once. Unity
  # builds compile each folder's sources together, and so take far less time; the Release build
  # above compiles each file alone, which keeps every file's own includes checked.
  sanitized=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DCMAKE_C_FLAGS_DEBUG=-O1
    -DCMAKE_UNITY_BUILD=ON)
  # clang builds this one, so that every change compiles without a warning under both compilers:
  # its ThreadSanitizer runtime would clash with the image tests' own operator new, and gcc's
  # does not.
  CC=clang CXX=clang++ build build-asan -DROSEHEART_SANITIZE=address -DROSEHEART_BENCH=OFF \
    "${sanitized[@]}"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e
  build build-tsan -DROSEHEART_SANITIZE=thread -DROSEHEART_BENCH=OFF "${sanitized[@]}"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -LE e2e
fi
