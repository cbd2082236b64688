// Cold start of the program to its splash page painted, and the resident memory of its
// process tree once painted, side by side with a bare WebKitGTK window showing the same page
// from a file. Run: node bench/e2e/startup.bench.js [runs]  (after scripts/test has built).
import { cpSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildDir, geometry, launch, program, run, sleep } from '../../tests/e2e/harness.js';
import { benchSession, median, treeRss } from './session.js';

const runs = Number(process.argv[2] || 7);

// The splash page as files, with its absolute asset paths made relative for file:// loading.
function splashAsFiles() {
  const dir = mkdtempSync(path.join(tmpdir(), 'ordano-splash-'));
  cpSync(path.join(buildDir, 'dist'), dir, { recursive: true });
  const relative = (file) => writeFileSync(file, readFileSync(file, 'utf8').replaceAll('"/assets/', '"./assets/').replaceAll('"/brand-mark.png', '"./brand-mark.png'));
  relative(path.join(dir, 'index.html'));
  for (const f of readdirSync(path.join(dir, 'assets'))) relative(path.join(dir, 'assets', f));
  return path.join(dir, 'index.html');
}

async function windowNamed(env, name) {
  for (;;) {
    const found = await run('xdotool', ['search', '--onlyvisible', '--name', `^${name}$`], { env });
    const id = found.stdout.trim().split('\n')[0];
    if (found.code === 0 && id) return id;
    await sleep(10);
  }
}

// Painted: the card's dark blue shows inside the window, below its centre.
async function paintedAfter(env, windowId, started) {
  for (;;) {
    const g = await geometry(env, windowId);
    const x = g.x + Math.round(g.width / 2) - 200, y = g.y + Math.round(g.height / 2) + 100;
    const out = (await run('import', ['-window', 'root', '-crop', `1x1+${x}+${y}`, '-depth', '8', 'txt:-'], { env })).stdout;
    const m = /\((\d+),(\d+),(\d+)/.exec(out);
    if (m && Number(m[3]) > Number(m[1]) && Number(m[3]) < 120) return Date.now() - started;
    if (Date.now() - started > 30000) throw new Error('never painted');
  }
}

async function measure(kind, page) {
  const s = await benchSession();
  try {
    const started = Date.now();
    const child = kind === 'ordano'
      ? launch(program, [], { env: s.env })
      : launch(path.join(buildDir, 'bare-webview'), [page], { env: { ...s.env, WEBKIT_DISABLE_DMABUF_RENDERER: '1' } });
    const id = await windowNamed(s.env, kind === 'ordano' ? 'Ordano' : 'Bare');
    const ms = await paintedAfter(s.env, id, started);
    const kib = treeRss(child.child.pid);
    await child.stop();
    return { ms, kib };
  } finally {
    s.close();
  }
}

const page = splashAsFiles();
const results = { ordano: [], bare: [] };
for (let i = 0; i < runs; i++) {
  for (const kind of ['ordano', 'bare']) results[kind].push(await measure(kind, page));
}
const start = (k) => median(results[k].map((r) => r.ms));
const memory = (k) => median(results[k].map((r) => r.kib));
console.log(`start to splash painted (median of ${runs}): ordano ${start('ordano')} ms, bare ${start('bare')} ms, ratio ${(start('ordano') / start('bare')).toFixed(2)} (target <= 1.10)`);
console.log(`resident memory once painted: ordano ${(memory('ordano') / 1024).toFixed(1)} MiB, bare ${(memory('bare') / 1024).toFixed(1)} MiB, ratio ${(memory('ordano') / memory('bare')).toFixed(2)} (target <= 1.10)`);
