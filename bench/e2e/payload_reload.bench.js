// Large payloads through the page-command bridge and reloads of a small page, the program
// beside a bare web view in alternated runs (a fresh session each).
//   node bench/e2e/payload_reload.bench.js [--runs 9] [--reloads 30] [--baseline <program>] [--only echo|reload]
// --baseline: an earlier build of the program, run in the same alternation.
// --only: one of the two measures, the other left out.
// Echo: the page's payload {text} to the native side and back (program: an event emitted to
// the page's own listener; bare: a script message handler answering with the message).
import path from 'node:path';
import { parseArgs } from 'node:util';
import { buildDir, launch, program } from '../../tests/e2e/harness.js';
import { benchSession, programRenderer, ratioLine, summary } from './session.js';
import { startBenchPages } from './pages.js';

const { values: opts } = parseArgs({ options: { runs: { type: 'string', default: '9' }, reloads: { type: 'string', default: '30' }, baseline: { type: 'string' }, only: { type: 'string' } } });
const runs = Number(opts.runs);
const bare = path.join(buildDir, 'bare-webview');

async function once(kind, page) {
  const s = await benchSession();
  const pages = await startBenchPages();
  const url = `${pages.origin}${page}`;
  const child = kind === 'bare'
    ? launch(bare, [url], { env: { ...s.env, ...programRenderer() } })
    : launch(kind === 'ordano' ? program : opts.baseline, [], { env: { ...s.env, ORDANO_DESKTOP_URL: url, ORDANO_DESKTOP_ORIGIN: pages.origin } });
  try {
    return await pages.report(page.startsWith('/reload') ? 'reload' : 'echo');
  } finally {
    await child.stop();
    pages.close();
    await s.close();
  }
}

const kinds = opts.baseline ? ['ordano', 'bare', 'baseline'] : ['ordano', 'bare'];
const echo = { ordano: [], bare: [], baseline: [] };
const reload = { ordano: [], bare: [], baseline: [] };
for (let i = 0; i < runs; i++) {
  for (const kind of kinds) {
    if (opts.only !== 'reload') echo[kind].push(await once(kind, '/echo'));
    if (opts.only !== 'echo') reload[kind].push(await once(kind, `/reload?n=${opts.reloads}`));
  }
  process.stderr.write(`round ${i + 1}/${runs} done\n`);
}

console.log(`median [range] of ${runs} alternated runs (each run's figure: the median of its echoes)`);
for (const size of ['1024', '1048576', '10485760']) {
  const o = echo.ordano.map((r) => r[size]), b = echo.bare.map((r) => r[size]);
  const e = echo.baseline.map((r) => r[size]);
  const label = { 1024: '1 KiB', 1048576: '1 MiB', 10485760: '10 MiB' }[size];
  const earlier = opts.baseline ? `, baseline ${summary(e, 'ms', 2)}` : '';
  console.log(`echo of ${label}: ordano ${summary(o, 'ms', 2)}, bare ${summary(b, 'ms', 2)}${earlier}`);
  if (size === '10485760') console.log(ratioLine('  10 MiB echo, ordano / bare', o, b, 1.5));
  if (size === '10485760' && opts.baseline) console.log(ratioLine('  10 MiB echo, baseline / bare', e, b));
  if (size === '1024') console.log(`  1 KiB echo, ordano: ${summary(o, 'ms', 2)} (target < 1 ms)`);
}
const earlierReload = opts.baseline ? `, baseline ${summary(reload.baseline, 'ms', 1)}` : '';
console.log(`reload of a small page: ordano ${summary(reload.ordano, 'ms', 1)}, bare ${summary(reload.bare, 'ms', 1)}${earlierReload}`);
console.log(ratioLine('  reload, ordano / bare', reload.ordano, reload.bare, 1.2));
if (opts.baseline) console.log(ratioLine('  reload, baseline / bare', reload.baseline, reload.bare));
