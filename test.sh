#!/usr/bin/env bash
# Builds everything and runs every test (unit tests and scenario scripts).
# MW_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 4)
if [ "${MW_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DMW_SANITIZE=ON -DMW_BUILD_BENCH=OFF >/dev/null
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # what system libraries keep to the end is no leak of ours
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp"
else
  dir=build
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j"$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# the long runs (ctest -L long) are left to be run by hand
ctest --test-dir "$dir" --output-on-failure -j"$jobs" -LE long
