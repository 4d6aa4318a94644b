#!/usr/bin/env bash
# What the README and docs/ state of the project, held against the project:
# the browser page's size ("etwa 440 KB", "about 440 KB") within 10 % of the
# built pendelbild.html, and every script and test file they name present
# (the scripts executable). Run by ./test.sh after the page is built.
set -euo pipefail
cd "$(dirname "$0")/.."
page=pendelbild.html
[ -f "$page" ] || { echo "check-docs: $page not built" >&2; exit 1; }
bytes=$(stat -c %s "$page")
failed=0
while IFS=: read -r file line stated; do
    kb=$(grep -oE '[0-9]+' <<<"$stated" | head -1)
    # Within 10 % of the page as built (1 KB = 1000 bytes, as the docs count).
    if (( kb * 1000 * 10 < bytes * 9 || kb * 1000 * 10 > bytes * 11 )); then
        echo "$file:$line states the page as $kb KB; it is $((bytes / 1000)) KB" >&2
        failed=1
    fi
done < <(grep -noE '(etwa|about) [0-9]+ KB' README.md docs/*.md)
for named in $(grep -ohE '(\./[a-z_]+\.sh|(scripts|bench|tests/web)/[a-z_-]+\.(sh|js))\b' README.md docs/*.md | sort -u); do
    path=${named#./}
    if [ ! -f "$path" ]; then
        echo "the docs name $named, which does not exist" >&2
        failed=1
    elif [[ $path == *.sh ]] && [ ! -x "$path" ]; then
        echo "the docs name $named, which is not executable" >&2
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "The docs' page size and named commands are true ($((bytes / 1000)) KB)."
exit "$failed"
