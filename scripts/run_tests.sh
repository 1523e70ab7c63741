#!/usr/bin/env bash
# Builds every library and test program and runs all tests.
#   scripts/run_tests.sh             optimised build with debug information
#   scripts/run_tests.sh --sanitize  the same under AddressSanitizer and
#                                    UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure_packages.sh cmake ninja-build g++ libgtest-dev libgmock-dev liblapack-dev libblas-dev

dir=build/tests
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build/sanitize
  opts+=(-DORVANE_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
# Parallel compile jobs: one per core, but no more than two for every three
# GiB of memory, since the larger test sources take up to a GiB or more to
# compile (more under the sanitizers).
mem_gib=$(( $(awk '/MemTotal/ {print $2}' /proc/meminfo) / 1048576 ))
jobs=$(( mem_gib * 2 / 3 ))
[ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
[ "$jobs" -lt 1 ] && jobs=1
cmake -S . -B "$dir" -G Ninja "${opts[@]}"
cmake --build "$dir" -j"$jobs"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 600
