#!/usr/bin/env bash
# Builds the browser page: build-wasm/site/ (index.html, pendelbild.html,
# manifest, service worker, icons: serve it over http as an installable app)
# and pendelbild.html in the project folder (one file with everything inside,
# to open from a USB stick or send around). Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev emscripten nodejs esbuild
jobs=$(nproc)

# The buttons' pictures come from the same drawing code as the desktop's,
# drawn by the native build (PENDELBILD_NATIVE_BUILD, else build/).
native=${PENDELBILD_NATIVE_BUILD:-build}
if [ "$native" = build ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPENDELBILD_TESTS=OFF -DPENDELBILD_BENCH=OFF >/dev/null
fi
cmake --build "$native" --target make_icons -j"$jobs"
mkdir -p build-wasm/assets
QT_QPA_PLATFORM=offscreen "$native"/app/make_icons --web "$PWD/build-wasm/assets" 2>/dev/null

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DPENDELBILD_CORE_ONLY=ON \
    -DPENDELBILD_WEB_ASSETS="$PWD/build-wasm/assets" \
    -DCMAKE_CXX_FLAGS="-DPENDELBILD_PIXELS_RGBA -fwasm-exceptions" >/dev/null
cmake --build build-wasm -j"$jobs"
cp build-wasm/site/pendelbild.html pendelbild.html
echo "Browser page: $PWD/pendelbild.html ($(stat -c %s pendelbild.html) bytes); app folder: build-wasm/site/"
