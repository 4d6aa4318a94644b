#!/usr/bin/env bash
# Builds and runs the tick benchmark (Release build with debug info).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2 libbenchmark-dev
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test --target bench_tick -j"$(nproc)"
exec ./build-test/bench/bench_tick "$@"
