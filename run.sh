#!/usr/bin/env bash
# Builds Pendelbild (Release) and starts it; with --web, the browser page.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
# --web: builds the browser page and serves it on http://127.0.0.1:8080/.
if [ "${1:-}" = "--web" ]; then
    ./web.sh
    scripts/ensure-packages.sh python3
    echo "Pendelbild im Browser: http://127.0.0.1:${PORT:-8080}/  (Strg+C beendet)"
    exec python3 -m http.server "${PORT:-8080}" --bind 127.0.0.1 --directory build-wasm/site
fi
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n qt6-wayland gettext
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPENDELBILD_TESTS=OFF -DPENDELBILD_BENCH=OFF >/dev/null
cmake --build build --target pendelbild -j"$(nproc)"
exec ./build/app/pendelbild "$@"
