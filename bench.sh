#!/usr/bin/env bash
# Builds and runs the benchmarks (Release build with debug info):
#   ./bench.sh [google-benchmark flags]   the canvas tick (bench_tick)
#   ./bench.sh --program                  the whole program under Xvfb (bench_program);
#       PENDELBILD_BENCH_PERF=DIR adds a perf profile of each animation to DIR
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2 \
    libbenchmark-dev xvfb xauth xdotool x11-utils libx11-dev
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = "--program" ]; then
    cmake --build build-test --target bench_program -j"$(nproc)"
    exec ./build-test/bench/bench_program
fi
cmake --build build-test --target bench_tick -j"$(nproc)"
exec ./build-test/bench/bench_tick "$@"
