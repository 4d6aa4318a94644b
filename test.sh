#!/usr/bin/env bash
# Builds Pendelbild with its tests and runs every test through ctest.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev fonts-liberation2 \
    libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
