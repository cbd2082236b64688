// Start of the program to window "main" mapped and to the hosted page loaded, on a session
// bus that activates nothing (the anchor) and on buses where one desktop service is
// installed but never comes up. Runs alternate between the cases (and the programs given).
// Run: node bench/e2e/services.bench.js [runs] [another build of the program ...]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, mainWindow, program, programEnv } from '../../tests/e2e/harness.js';
import { startFixture } from '../../tests/e2e/fixture.js';
import { benchSession, median } from './session.js';

const runs = Number(process.argv[2] || 3);
const programs = [program, ...process.argv.slice(3)];
const dir = mkdtempSync(path.join(tmpdir(), 'ordano-services-'));
const neverReady = path.join(dir, 'never-ready');
writeFileSync(neverReady, '#!/bin/sh\nexec sleep 600\n', { mode: 0o755 });
const cases = {
  'a bus that activates nothing': {},
  'a portal that never comes up': { 'org.freedesktop.portal.Desktop': neverReady },
  'an accessibility bus that never comes up': { 'org.a11y.Bus': neverReady },
};

async function measure(binary, services) {
  const s = await benchSession({ services });
  const cleanups = [];
  const fixture = await startFixture({ after: (fn) => cleanups.push(fn) });
  const started = Date.now();
  const app = launch(binary, [], { env: programEnv(s.env, fixture.origin) });
  try {
    await mainWindow(s.env, 120000);
    const window = Date.now() - started;
    await fixture.report((r) => r.kind === 'load', 180000);
    return { window, page: Date.now() - started };
  } finally {
    await app.stop();
    for (const fn of cleanups) await fn();
    await s.close();
  }
}

const results = new Map();
for (let i = 0; i < runs; i++) {
  for (const binary of programs) {
    for (const [name, services] of Object.entries(cases)) {
      const key = `${binary} | ${name}`;
      if (!results.has(key)) results.set(key, []);
      results.get(key).push(await measure(binary, services));
    }
  }
}
rmSync(dir, { recursive: true, force: true });
const seconds = (ms) => (ms / 1000).toFixed(1);
const summary = (values) => `${seconds(median(values))} s (${seconds(Math.min(...values))} to ${seconds(Math.max(...values))})`;
for (const [key, rows] of results) {
  console.log(`${key}: window "main" ${summary(rows.map((r) => r.window))}, hosted page ${summary(rows.map((r) => r.page))} (median of ${runs}, range)`);
}
