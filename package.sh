#!/usr/bin/env bash
# Builds the Debian package pendelbild_<version>_<arch>.deb and leaves it in
# this folder. Installs missing Debian packages first (as root).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev dpkg-dev file gettext
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DPENDELBILD_TESTS=OFF -DPENDELBILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB -B "$PWD/../build-package/deb" >/dev/null)
cp build-package/deb/pendelbild_*.deb .
ls -1 pendelbild_*.deb
