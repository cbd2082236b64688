// Runs Google Benchmark programs in alternation, a number of rounds, and prints each
// benchmark's median and range of real time per program, with the target where one is given.
//   node bench/alternate.mjs --rounds 9 [--target BM_Name=200] <name>=<program> [<name>=<program>...]
// Alternating puts the load that others put on the machine on every program alike.
import { spawnSync } from 'node:child_process';
import { parseArgs } from 'node:util';
import { median, summary } from './e2e/session.js';

const { values: opts, positionals } = parseArgs({
  allowPositionals: true,
  options: { rounds: { type: 'string', default: '9' }, target: { type: 'string', multiple: true, default: [] } },
});
const programs = positionals.map((p) => {
  const at = p.indexOf('=');
  return { name: p.slice(0, at), path: p.slice(at + 1) };
});
const targets = new Map(opts.target.map((t) => t.split('=')).map(([k, v]) => [k, Number(v)]));
const times = new Map();  // "benchmark\0program" -> ns per run
for (let round = 0; round < Number(opts.rounds); round++) {
  for (const { name, path } of programs) {
    const run = spawnSync(path, ['--benchmark_format=json', '--benchmark_min_time=0.2'], { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`${path}: ${run.stderr}`);
    for (const b of JSON.parse(run.stdout).benchmarks) {
      const key = `${b.name}\0${name}`;
      if (!times.has(key)) times.set(key, []);
      times.get(key).push(b.time_unit === 'ns' ? b.real_time : b.time_unit === 'us' ? b.real_time * 1e3 : b.real_time * 1e6);
    }
  }
}
const benchmarks = [...new Set([...times.keys()].map((k) => k.split('\0')[0]))];
console.log(`median [range] of ${opts.rounds} alternated runs`);
for (const bench of benchmarks) {
  const parts = programs.filter((p) => times.has(`${bench}\0${p.name}`)).map((p) => `${p.name} ${summary(times.get(`${bench}\0${p.name}`), 'ns')}`);
  const target = targets.get(bench);
  const own = times.get(`${bench}\0${programs[0].name}`);
  const verdict = target === undefined || !own ? '' : ` (target < ${target} ns: ${median(own) < target ? 'met' : 'NOT met'})`;
  console.log(`${bench}: ${parts.join(', ')}${verdict}`);
}
