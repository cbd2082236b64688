#!/usr/bin/env bash
# URL parse throughput, ours against Node's URL, on bench/web/urls.txt in the same run.
#   bench/web/url-vs-node.sh [BUILD_DIR] [ROUNDS]   (default: build, 3; needs bench_web built)
# Both sides parse every URL and read its href. The runs alternate, ours then Node's, and each
# side keeps its best round, so that load from elsewhere on the machine hurts neither side
# more. Prints both per-URL times and "ratio ours/node: X" (below 1: we are faster).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_dir=$(cd "$root" && realpath "${1:-${ORDANO_BUILD_DIR:-build}}")
rounds=${2:-3}
bench=$(find "$build_dir" -type f -name bench_web -perm -u+x | head -n 1)
[ -n "$bench" ] || { echo "url-vs-node: no bench_web in $build_dir (build with -DORDANO_BUILD_BENCH=ON)" >&2; exit 2; }

ours_runs=()
node_runs=()
for _ in $(seq "$rounds"); do
  ours_runs+=("$("$bench" --benchmark_filter='^BM_ParseUrlCorpusHref$' --benchmark_min_time=1 --benchmark_format=json)")
  node_runs+=("$(node "$here/url-bench.mjs" "$here/urls.txt" 1)")
done
node -e '
const [ours, node] = [[], []];
const runs = process.argv.slice(1);
for (const text of runs) {
  const json = JSON.parse(text);
  if (json.benchmarks) {
    const run = json.benchmarks[0];
    const scale = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[run.time_unit];
    ours.push((run.real_time * scale) / run.urls);
  } else {
    node.push(json.ns_per_url);
  }
}
const best = (list) => Math.min(...list);
console.log(`ours: ${best(ours).toFixed(1)} ns per URL (rounds: ${ours.map((x) => x.toFixed(0)).join(", ")})`);
console.log(`node: ${best(node).toFixed(1)} ns per URL (rounds: ${node.map((x) => x.toFixed(0)).join(", ")})`);
console.log(`ratio ours/node: ${(best(ours) / best(node)).toFixed(2)}`);
' "${ours_runs[@]}" "${node_runs[@]}"
