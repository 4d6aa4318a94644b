#!/usr/bin/env bash
# Lighthouse 12 on the app folder served over http on loopback, in Debian's
# chromium: the four scores for the mobile and the desktop preset, the
# longest main-thread task, total blocking time and first contentful paint.
#   bench/lighthouse.sh [site folder, default build-wasm/site]
# Lighthouse is installed into a folder of its own (LIGHTHOUSE_PREFIX), not
# into the project.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build-wasm/site}
tools=${LIGHTHOUSE_PREFIX:-/tmp/pendelbild-lighthouse}
[ -x "$tools/node_modules/.bin/lighthouse" ] ||
    npm install --prefix "$tools" --no-audit --no-fund --loglevel=error lighthouse@12
port=$((8700 + RANDOM % 200))
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 1
for preset in mobile desktop; do
    args=()
    [ "$preset" = desktop ] && args=(--preset=desktop)
    out=$(mktemp --suffix=.json)
    CHROME_PATH=${CHROMIUM:-/usr/bin/chromium} "$tools/node_modules/.bin/lighthouse" \
        "http://127.0.0.1:$port/index.html" "${args[@]}" --quiet --output=json --output-path="$out" \
        --chrome-flags="--headless=new $( [ "$(id -u)" = 0 ] && echo --no-sandbox )"
    node -e '
      const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
      const s = (k) => Math.round(100 * r.categories[k].score);
      const tasks = (r.audits["long-tasks"].details || {items: []}).items.map((t) => t.duration);
      console.log(`${process.argv[2]}: performance ${s("performance")}, accessibility ${s("accessibility")}, ` +
        `best practices ${s("best-practices")}, SEO ${s("seo")}; first contentful paint ` +
        `${r.audits["first-contentful-paint"].displayValue}, total blocking time ` +
        `${r.audits["total-blocking-time"].displayValue}, longest task ` +
        `${tasks.length ? Math.round(Math.max(...tasks)) + " ms" : "none over 50 ms"}`);
    ' "$out" "$preset"
    rm -f "$out"
done
