#!/usr/bin/env bash
# URL parse throughput, ours against Node's URL, on bench/web/urls.txt in the same run.
#   bench/web/url-vs-node.sh [BUILD_DIR]     (default: build; needs bench_web built)
# Prints both per-URL times and "ratio ours/node: X" (below 1 means we are faster).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_dir=$(cd "$root" && realpath "${1:-${ORDANO_BUILD_DIR:-build}}")
bench=$(find "$build_dir" -type f -name bench_web -perm -u+x | head -n 1)
[ -n "$bench" ] || { echo "url-vs-node: no bench_web in $build_dir (build with -DORDANO_BUILD_BENCH=ON)" >&2; exit 2; }

ours_json=$("$bench" --benchmark_filter='^BM_ParseUrlCorpusHref$' --benchmark_min_time=2 --benchmark_format=json)
node_json=$(node "$here/url-bench.mjs" "$here/urls.txt" 2)
node -e '
const run = JSON.parse(process.argv[1]).benchmarks[0];
const scale = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[run.time_unit];
const ours = (run.real_time * scale) / run.urls;
const node = JSON.parse(process.argv[2]).ns_per_url;
console.log(`ours: ${ours.toFixed(1)} ns per URL`);
console.log(`node: ${node.toFixed(1)} ns per URL`);
console.log(`ratio ours/node: ${(ours / node).toFixed(2)}`);
' "$ours_json" "$node_json"
