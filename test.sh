#!/usr/bin/env bash
# Builds Pendelbild with its tests and runs every test through ctest.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2 fonts-dejavu-core \
    clang libclang-rt-14-dev libbenchmark-dev libgtest-dev xvfb xauth xdotool xclip imagemagick x11-utils \
    libx11-dev qt6-translations-l10n desktop-file-utils dpkg-dev file openbox appstream poppler-utils \
    weston xwayland qt6-wayland emscripten esbuild nodejs chromium firefox-esr webkit2gtk-driver \
    at-spi2-core python3-pyatspi dbus gettext clang-format
command -v npm >/dev/null || scripts/ensure-packages.sh npm
jobs=$(nproc)

# Each stage's time, printed at the end (also when a stage fails).
stage_start=$SECONDS
stage_times=""
stage_done() {
    stage_times+=$(printf '%6d s  %s' $((SECONDS - stage_start)) "$1")$'\n'
    stage_start=$SECONDS
}
trap 'printf "\nStage times (total %d s):\n%s" "$SECONDS" "$stage_times"' EXIT

# The C++ sources as .clang-format lays them out: a fast first check.
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
    echo "Not formatted: run clang-format -i on the files named above." >&2
    exit 1
fi
stage_done "packages and formatting"

# The sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer) runs the
# unit and widget tests, and only there: any report fails them. It builds
# those tests alone. The random actions run 500 there (every kind of action
# many times over, at a tenth of the normal build's speed); their full
# length runs in the normal build at the end.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPENDELBILD_SANITIZE=ON >/dev/null
mapfile -t unit_and_widget < <(cd build-asan && ctest -N -L 'unit|gui' | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build build-asan -j"$jobs" --target "${unit_and_widget[@]}"
(cd build-asan && PENDELBILD_ACTIONS=500 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j"$jobs" -L 'unit|gui' "$@")
stage_done "sanitizer build, unit and widget tests"

# libFuzzer targets (clang): the whole-number conversion against a reference
# model, what the settings dialog accepts, and sequences of the window
# logic's actions against the oracle; each runs for a bounded time.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPENDELBILD_FUZZ=ON -DFUZZ_SECONDS=20 >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_conversion fuzz_settings fuzz_actions
(cd build-fuzz && ctest --output-on-failure -j"$jobs" -L fuzz)
stage_done "fuzzing"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
stage_done "normal build"

# The core built with emscripten for the browser (pixels in R, G, B, A
# order), with the browser page around it (web.sh): the scenes' hashes
# printed under node equal the native ones.
PENDELBILD_NATIVE_BUILD=build-test ./web.sh
export NODE_PATH=/usr/share/nodejs
build-test/tests/crossplatform/scene_hashes >build-test/scene_hashes.native
node build-wasm/tests/crossplatform/scene_hashes.js >build-test/scene_hashes.wasm
if ! diff build-test/scene_hashes.native build-test/scene_hashes.wasm; then
    echo "The core draws differently in the browser build (hashes above)." >&2
    exit 1
fi
echo "Core pictures equal natively and in WebAssembly: $(wc -l <build-test/scene_hashes.native) scenes."
# What the README and docs/ say of the page's size and of the commands.
scripts/check-docs.sh
stage_done "browser build, scene hashes, docs"

# The browser page in Debian's chromium, driven by puppeteer-core (the
# versions in tests/web/package-lock.json): pixels, round trips, touch,
# keys, presets, offline start, random events, accessibility, a soak.
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
# The same tests in Firefox ESR, through WebDriver BiDi (those that need
# Chromium's own protocol are skipped there, by name), side by side with
# Chromium's: much of either waits for the page, and no test judges a speed.
# Each browser's lines are printed after it ends. The screenshots of the
# page in each language go to build-test/artifacts.
page_tests() { # browser
    PENDELBILD_BROWSER=$1 PENDELBILD_ARTIFACTS=build-test/artifacts/page-language-$1 \
        node tests/web/pagetest.js pendelbild.html build-wasm/site \
        build-test/tests/crossplatform/scene_hashes >"build-test/page-tests-$1.log" 2>&1
}
page_tests chromium & chromium_tests=$!
page_tests firefox & firefox_tests=$!
page_failed=0
for browser in chromium firefox; do
    pid=chromium_tests; [ "$browser" = firefox ] && pid=firefox_tests
    wait "${!pid}" || page_failed=1
    cat "build-test/page-tests-$browser.log"
done
[ "$page_failed" = 0 ] || { echo "The page tests failed (above)." >&2; exit 1; }
stage_done "page tests in Chromium and Firefox, side by side"
# And in WebKit (WebKitGTK's MiniBrowser through WebKitWebDriver, under Xvfb):
# what its driver can do, touch by pointer events made in the page.
xvfb-run -a -s "-screen 0 1920x1080x24" node tests/web/webkittest.js pendelbild.html \
    build-test/tests/crossplatform/scene_hashes
stage_done "page tests in WebKit"

# The rest of ctest in the normal build: the program under a window manager
# on X11 and Wayland, the screen reader's view and the package; then the
# random actions at their full length, apart, so that they do not slow the
# program's own runs (the other unit and widget tests ran under the
# sanitizers above).
cd build-test
ctest --output-on-failure -j"$jobs" -L 'e2e|package' "$@"
ctest --output-on-failure -j"$jobs" -L random "$@"
stage_done "ctest: end-to-end, screen reader, package, random actions"
