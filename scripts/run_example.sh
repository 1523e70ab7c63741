#!/usr/bin/env bash
# Builds the six libraries and runs the example host program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure_packages.sh cmake ninja-build g++
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/examples/host_example "$@"
