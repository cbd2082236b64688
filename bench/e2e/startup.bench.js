// Start-up and memory of the program beside bare WebKitGTK windows, cold (a fresh HOME: no
// shader cache, no web caches) and warm (the same HOME once more). For each launch: the
// splash page painted, the hosted fixture page loaded, and the memory of the process tree
// once painted and 10 s after the start. Subjects alternate within every round.
//   node bench/e2e/startup.bench.js [--runs 9] [--settle 10000] [--baseline <program>] [--renderers]
// --baseline: an earlier build of the program, measured with the same renderer choice;
// --renderers: the program with each of GTK's renderers, and a bare window on GTK's defaults;
// --only <regexp>: the subjects whose names match.
import { cpSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { buildDir, geometry, launch, program, programEnv, run, sleep } from '../../tests/e2e/harness.js';
import { startFixture } from '../../tests/e2e/fixture.js';
import { benchSession, programRenderer, ratioLine, softwareGlOnly, summary, treeMemory } from './session.js';

const { values: opts } = parseArgs({
  options: {
    runs: { type: 'string', default: '9' },
    settle: { type: 'string', default: '10000' },
    baseline: { type: 'string' },
    renderers: { type: 'boolean', default: false },
    only: { type: 'string' },
  },
});
const runs = Number(opts.runs);
const settleMs = Number(opts.settle);
const bare = path.join(buildDir, 'bare-webview');

// The splash page as files, with its absolute asset paths made relative for file:// loading.
function splashAsFiles() {
  const dir = mkdtempSync(path.join(tmpdir(), 'ordano-splash-'));
  cpSync(path.join(buildDir, 'dist'), dir, { recursive: true });
  const relative = (file) => writeFileSync(file, readFileSync(file, 'utf8').replaceAll('"/assets/', '"./assets/').replaceAll('"/brand-mark.png', '"./brand-mark.png'));
  relative(path.join(dir, 'index.html'));
  for (const f of readdirSync(path.join(dir, 'assets'))) relative(path.join(dir, 'assets', f));
  return path.join(dir, 'index.html');
}

const renderer = programRenderer();
const splash = splashAsFiles();
// What each subject runs; `splash`: it shows the splash page first; `hosted`: it ends on the fixture page.
const subjects = [
  { name: 'ordano', command: program, env: {}, splash: true, hosted: true },
  softwareGlOnly() && { name: 'ordano, GSK_RENDERER=gl set by the user', command: program, env: { GSK_RENDERER: 'gl' }, splash: true, hosted: true },
  opts.renderers && softwareGlOnly() && { name: 'ordano, GSK_RENDERER=cairo set by the user', command: program, env: { GSK_RENDERER: 'cairo' }, splash: true, hosted: true },
  opts.renderers && softwareGlOnly() && { name: 'ordano, GDK_DEBUG=gl-disable set by the user', command: program, env: { GDK_DEBUG: 'gl-disable' }, splash: true, hosted: true },
  opts.baseline && { name: 'baseline program', command: opts.baseline, env: renderer, splash: true, hosted: true },
  { name: 'bare web view, splash files', command: bare, args: () => [splash], env: renderer, splash: true, title: 'Bare' },
  opts.renderers && { name: 'bare web view, splash files, GTK defaults', command: bare, args: () => [splash], env: {}, splash: true, title: 'Bare' },
  { name: 'bare web view, hosted page', command: bare, args: (origin) => [origin + '/'], env: renderer, hosted: true, title: 'Bare' },
].filter((s) => s && (!opts.only || new RegExp(opts.only).test(s.name)));

async function windowNamed(env, name, started) {
  for (;;) {
    const found = await run('xdotool', ['search', '--onlyvisible', '--name', `^${name}$`], { env });
    const id = found.stdout.trim().split('\n')[0];
    if (found.code === 0 && id) return id;
    if (Date.now() - started > 30000) throw new Error(`window ${name} never showed`);
    await sleep(10);
  }
}

// Painted: the card's dark blue shows inside the window, below its centre.
async function splashPainted(env, windowId, started) {
  for (;;) {
    const g = await geometry(env, windowId);
    const x = g.x + Math.round(g.width / 2) - 200, y = g.y + Math.round(g.height / 2) + 100;
    const out = (await run('import', ['-window', 'root', '-crop', `1x1+${x}+${y}`, '-depth', '8', 'txt:-'], { env })).stdout;
    const m = /\((\d+),(\d+),(\d+)/.exec(out);
    if (m && Number(m[3]) > Number(m[1]) && Number(m[3]) < 120) return Date.now() - started;
    if (Date.now() - started > 30000) throw new Error('never painted');
  }
}

async function launchOnce(subject, s, fixture) {
  const before = fixture.reports.length;
  const env = { ...programEnv(s.env, fixture.origin), ...subject.env };
  const started = Date.now();
  const child = launch(subject.command, subject.args ? subject.args(fixture.origin) : [], { env });
  try {
    const out = {};
    const loaded = subject.hosted
      ? fixture.report((r) => r.kind === 'load', 30000).then(() => Date.now() - started)
      : Promise.resolve(undefined);
    if (subject.splash) {
      const id = await windowNamed(s.env, subject.title || 'Ordano', started);
      out.painted = await splashPainted(s.env, id, started);
      out.atPaint = treeMemory(child.child.pid);
    }
    out.loaded = await loaded;
    // A bare window on the splash files is the anchor of the first paint only.
    if (!subject.hosted) return out;
    await sleep(Math.max(0, started + settleMs - Date.now()));
    out.settled = treeMemory(child.child.pid);
    return out;
  } finally {
    await child.stop();
    fixture.reports.splice(before);
  }
}

const failures = [];
const results = new Map(subjects.map((s) => [s.name, { cold: [], warm: [] }]));
console.log(`${subjects.length} subjects, ${runs} rounds; renderer of the bare web views: ${JSON.stringify(renderer)}`);
for (let round = 0; round < runs; round++) {
  for (const subject of subjects) {
    const s = await benchSession();
    const cleanups = [];
    try {
      const fixture = await startFixture({ after: (fn) => cleanups.push(fn) });
      for (const home of ['cold', 'warm']) {
        // A launch that fails (a busy machine can starve one) is counted, not averaged in.
        try {
          results.get(subject.name)[home].push(await launchOnce(subject, s, fixture));
        } catch (e) {
          failures.push(`${subject.name}, ${home}, round ${round + 1}: ${e.message.slice(0, 200)}`);
        }
      }
    } finally {
      cleanups.forEach((fn) => fn());
      await s.close();
    }
  }
  process.stderr.write(`round ${round + 1}/${runs} done\n`);
}

if (failures.length) console.log(`launches that failed (left out): ${failures.length}\n  ${failures.join('\n  ')}`);
const pick = (name, home, f) => (results.get(name)?.[home] ?? []).map(f).filter((v) => v !== undefined);
const mib = (kib) => kib / 1024;
for (const home of ['cold', 'warm']) {
  console.log(`\n-- ${home} HOME: median [range] of ${runs} runs`);
  for (const { name, splash, hosted } of subjects) {
    const parts = [];
    if (splash) parts.push(`splash painted ${summary(pick(name, home, (r) => r.painted), 'ms', 0)}`);
    if (hosted) parts.push(`hosted page loaded ${summary(pick(name, home, (r) => r.loaded), 'ms', 0)}`);
    if (splash) parts.push(`RSS once painted ${summary(pick(name, home, (r) => mib(r.atPaint.rss)), 'MiB')}`);
    if (hosted) parts.push(`at +${settleMs / 1000} s: RSS ${summary(pick(name, home, (r) => mib(r.settled.rss)), 'MiB')}, PSS ${summary(pick(name, home, (r) => mib(r.settled.pss)), 'MiB')}, ${summary(pick(name, home, (r) => r.settled.processes), 'processes', 0)} (${summary(pick(name, home, (r) => r.settled.webProcesses), 'web processes', 0)})`);
    console.log(`${name}: ${parts.join('; ')}`);
  }
  const f = (name, fn) => pick(name, home, fn);
  const bareSplash = 'bare web view, splash files', bareHosted = 'bare web view, hosted page';
  console.log(ratioLine(`  splash painted, ordano / ${bareSplash}`, f('ordano', (r) => r.painted), f(bareSplash, (r) => r.painted), 1.1));
  console.log(ratioLine(`  RSS once painted, ordano / ${bareSplash}`, f('ordano', (r) => r.atPaint.rss), f(bareSplash, (r) => r.atPaint.rss), 1.1));
  console.log(ratioLine(`  RSS at +${settleMs / 1000} s, ordano / ${bareHosted}`, f('ordano', (r) => r.settled.rss), f(bareHosted, (r) => r.settled.rss), 1.1));
  console.log(ratioLine(`  PSS at +${settleMs / 1000} s, ordano / ${bareHosted}`, f('ordano', (r) => r.settled.pss), f(bareHosted, (r) => r.settled.pss)));
  console.log(ratioLine(`  hosted page loaded, ordano / ${bareHosted} (the splash shows for its own time first)`, f('ordano', (r) => r.loaded), f(bareHosted, (r) => r.loaded)));
  for (const other of subjects.filter((s) => s.name !== 'ordano' && s.command !== bare)) {
    console.log(ratioLine(`  splash painted, ordano / ${other.name}`, f('ordano', (r) => r.painted), f(other.name, (r) => r.painted)));
    console.log(ratioLine(`  RSS at +${settleMs / 1000} s, ordano / ${other.name}`, f('ordano', (r) => r.settled.rss), f(other.name, (r) => r.settled.rss)));
  }
}
