#!/usr/bin/env bash
# Fetches the standards' own test data from web-platform-tests into this folder:
#   tests/data/wpt/update.sh [WPT_COMMIT]     (default: master)
# Then run the wpt ctest test (ctest --test-dir build -R web.wpt) and bring
# expected-differences.json up to date: the test fails on every entry that no longer differs
# and on every new difference.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ref=${1:-master}
base="https://raw.githubusercontent.com/web-platform-tests/wpt/$ref"
for file in url/resources/urltestdata.json urlpattern/resources/urlpatterntestdata.json; do
  curl --fail --silent --show-error --location -o "$here/$(basename "$file").new" "$base/$file"
  node -e 'JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"))' "$here/$(basename "$file").new"
  mv "$here/$(basename "$file").new" "$here/$(basename "$file")"
done
echo "wpt: updated from $ref; record the commit in tests/data/wpt/README.md" >&2
