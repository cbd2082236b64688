// Later launches as the desktop makes them: from a terminal or service without a display,
// with an activation token, and while the running copy dies or hangs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { desktopSession, launch, mainWindow, program, programEnv, run, sleep, until, within } from './harness.js';
import { startFixture } from './fixture.js';

async function running(t) {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const appEnv = programEnv(env, fixture.origin);
  const app = launch(program, [], { env: appEnv });
  // A frozen copy must be let go before it can be stopped. Each test stops it itself, before
  // its session's folders go.
  const finish = () => {
    if (app.child.exitCode === null && app.child.signalCode === null) app.child.kill('SIGCONT');
    return app.stop();
  };
  t.after(finish);
  const id = await mainWindow(env);
  await fixture.report((r) => r.kind === 'listening');
  return { env, appEnv, fixture, app, id, finish };
}

test('a later launch without a display hands its link over, exits 0 and loads neither GTK nor WebKit', async (t) => {
  const { appEnv, fixture, finish } = await running(t);
  const { DISPLAY, ...noDisplay } = appEnv;
  assert.ok(DISPLAY);
  const traces = mkdtempSync(path.join(tmpdir(), 'ordano-ld-'));
  t.after(() => run('rm', ['-rf', traces]));
  const later = launch(program, ['ordano://navigate/jobs'], {
    env: { ...noDisplay, LD_DEBUG: 'files', LD_DEBUG_OUTPUT: path.join(traces, 'ld') },
  });
  assert.deepEqual(await within(later.ended, 10000, 'the later launch'), { code: 0, signal: null });
  const heard = await fixture.report((r) => r.kind === 'event');
  assert.deepEqual(heard.payload, { page: 'jobs', path: null });

  const loaded = readdirSync(traces).map((f) => readFileSync(path.join(traces, f), 'utf8')).join('\n');
  assert.match(loaded, /libgio-2\.0/, 'the trace names what was loaded');
  assert.doesNotMatch(loaded, /libgtk|libwebkit|libjavascriptcore|ordano-desktop-windowing/);
  await finish();
});

test('a later launch whose running copy is killed while it hands over becomes the first copy, on its link', async (t) => {
  const { appEnv, fixture, app, finish } = await running(t);
  app.child.kill('SIGSTOP');
  const later = launch(program, ['ordano://open?to=/jobs'], { env: appEnv });
  t.after(() => later.stop());
  await sleep(700);
  assert.equal(later.child.exitCode, null, 'the later launch waits for the frozen copy');
  app.child.kill('SIGKILL');
  const landed = await fixture.report((r) => r.kind === 'load' && r.href.includes('/jobs'), 30000);
  assert.equal(landed.href, fixture.origin + '/jobs?od_desktop=1');
  assert.equal(later.child.exitCode, null, 'it runs on as the only copy');

  // And it is the running copy now: the next launch is handed to it.
  const next = launch(program, ['ordano://navigate/rota'], { env: appEnv });
  assert.deepEqual(await within(next.ended, 10000, 'the next launch'), { code: 0, signal: null });
  await fixture.report((r) => r.kind === 'event' && r.payload && r.payload.page === 'rota');
  await finish();
  await later.stop();
});

test('a later launch to a frozen running copy says so and exits with 1 within a few seconds', async (t) => {
  const { appEnv, app, finish } = await running(t);
  app.child.kill('SIGSTOP');
  const spawned = Date.now();
  const later = launch(program, ['ordano://navigate/jobs'], { env: appEnv });
  assert.deepEqual(await within(later.ended, 15000, 'the later launch'), { code: 1, signal: null });
  const took = Date.now() - spawned;
  assert.ok(took >= 4500 && took < 12000, `gave up after ${took} ms`);
  assert.match(later.stderr, /^Ordano desktop is running but did not answer within 5 seconds; this launch and its links were not handed over$/m);
  await finish();
});

test('the running copy comes forward with the later launch\'s start-up token', async (t) => {
  const { env, appEnv, fixture, id, finish } = await running(t);
  const token = `ordano-e2e-${process.pid}_TIME${Date.now() % 100000}`;
  const later = launch(program, ['ordano://navigate/jobs'], { env: { ...appEnv, DESKTOP_STARTUP_ID: token } });
  assert.deepEqual(await within(later.ended, 10000, 'the later launch'), { code: 0, signal: null });
  await fixture.report((r) => r.kind === 'event');
  const prop = await until(async () => {
    const out = (await run('xprop', ['-id', id, '_NET_STARTUP_ID'], { env })).stdout;
    return out.includes(token) && out;
  }, 5000, 'the start-up id on window "main"');
  assert.match(prop, new RegExp(`_NET_STARTUP_ID\\(UTF8_STRING\\) = "${token}"`));
  await finish();
});

// Whichever of the two claims the guard first, and however far the first copy has come.
for (const gap of [0, 150, 400]) {
  test(`a later launch ${gap} ms after the first, while it is still starting, is not lost`, async (t) => {
    const { env } = await desktopSession(t);
    const fixture = await startFixture(t);
    const appEnv = programEnv(env, fixture.origin);
    const app = launch(program, [], { env: appEnv });
    t.after(() => app.stop());
    await sleep(gap);
    const later = launch(program, ['ordano://open?to=/jobs'], { env: appEnv });
    t.after(() => later.stop());
    const first = await fixture.report((r) => r.kind === 'load', 30000);
    assert.equal(first.href, fixture.origin + '/jobs?od_desktop=1');
    await app.stop();
    await later.stop();
  });
}
