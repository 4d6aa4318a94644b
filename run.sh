#!/usr/bin/env bash
# Builds Pendelbild (Release) and starts it. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2 qt6-translations-l10n qt6-wayland
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPENDELBILD_TESTS=OFF -DPENDELBILD_BENCH=OFF >/dev/null
cmake --build build --target pendelbild -j"$(nproc)"
exec ./build/app/pendelbild "$@"
