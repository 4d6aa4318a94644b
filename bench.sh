#!/usr/bin/env bash
# Builds and runs the benchmarks (Release build with debug info):
#   ./bench.sh [google-benchmark flags]   the canvas tick (bench_tick)
#   ./bench.sh --web [seconds]            the browser page in chromium (bench/web_bench.js)
#   ./bench.sh --program                  the whole program under Xvfb (bench_program);
#       PENDELBILD_BENCH_PERF=DIR adds a perf profile of each animation to DIR
#       PENDELBILD_BENCH_SHOTS=DIR a screenshot of each running picture
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2 \
    libbenchmark-dev xvfb xauth xdotool x11-utils libx11-dev
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = "--web" ]; then
    scripts/ensure-packages.sh chromium
    command -v npm >/dev/null || scripts/ensure-packages.sh npm
    PENDELBILD_NATIVE_BUILD=build-test ./web.sh
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
    exec node bench/web_bench.js pendelbild.html "${2:-10}"
fi
if [ "${1:-}" = "--program" ]; then
    cmake --build build-test --target bench_program -j"$(nproc)"
    exec ./build-test/bench/bench_program
fi
cmake --build build-test --target bench_tick -j"$(nproc)"
exec ./build-test/bench/bench_tick "$@"
