// Links of the ordano scheme in the real program: from later launches, from the desktop's
// scheme handler, from the first launch; none of them is ever read as an option.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { desktopSession, launch, mainWindow, program, programEnv, run, within } from './harness.js';
import { startFixture } from './fixture.js';

async function running(t) {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const appEnv = programEnv(env, fixture.origin);
  const app = launch(program, [], { env: appEnv });
  t.after(() => app.stop());
  await mainWindow(env);
  await fixture.report((r) => r.kind === 'listening');
  return { env, appEnv, fixture, app };
}

async function laterLaunch(appEnv, args) {
  const later = launch(program, args, { env: appEnv });
  return within(later.ended, 10000, `the later launch ${args.join(' ')}`);
}

test('a later launch with an open link loads its path into the window and tells the page', async (t) => {
  const { appEnv, fixture } = await running(t);
  assert.deepEqual(await laterLaunch(appEnv, ['ordano://open?to=/jobs']), { code: 0, signal: null });
  const heard = await fixture.report((r) => r.kind === 'event');
  assert.deepEqual([heard.event, heard.payload], ['ordano://navigate', { page: null, path: '/jobs' }]);
  const landed = await fixture.report((r) => r.kind === 'load' && r.href.includes('/jobs'));
  assert.equal(landed.href, fixture.origin + '/jobs?od_desktop=1');
});

test('the desktop hands ordano links to the running copy through the registered handler', async (t) => {
  const { env, fixture } = await running(t);
  const opened = await run('gio', ['open', 'ordano://navigate/rota'], { env });
  assert.equal(opened.code, 0, opened.stderr);
  const heard = await fixture.report((r) => r.kind === 'event');
  assert.deepEqual([heard.event, heard.payload], ['ordano://navigate', { page: 'rota', path: null }]);
});

test('a first launch with a link starts on the place it names', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const app = launch(program, ['ordano://open?to=/jobs'], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const first = await fixture.report((r) => r.kind === 'load');
  assert.equal(first.href, fixture.origin + '/jobs?od_desktop=1');
});

test('a hundred later launches in a row are each handled, in order', async (t) => {
  const { appEnv, fixture } = await running(t);
  for (let i = 0; i < 100; i++) {
    assert.deepEqual(await laterLaunch(appEnv, [`ordano://navigate/route-${i}`]), { code: 0, signal: null });
  }
  await fixture.report((r) => r.kind === 'event' && r.payload && r.payload.page === 'route-99');
  const pages = fixture.reports.filter((r) => r.kind === 'event').map((r) => r.payload.page);
  assert.deepEqual(pages, Array.from({ length: 100 }, (_, i) => `route-${i}`));
});

test('texts that look like options are only texts, on a first and on a later launch', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const appEnv = programEnv(env, fixture.origin);
  const first = launch(program, ['--help'], { env: appEnv });
  t.after(() => first.stop());
  await mainWindow(env);
  await fixture.report((r) => r.kind === 'listening');
  assert.doesNotMatch(first.stderr + first.lines.join('\n'), /Usage|--gapplication/);

  const later = launch(program, ['--gapplication-service', '--help-all', '--display=:99', 'ordano://navigate/jobs'], {
    env: appEnv,
  });
  assert.deepEqual(await within(later.ended, 10000, 'the later launch'), { code: 0, signal: null });
  assert.equal(later.lines.length, 0, 'no help was printed');
  const heard = await fixture.report((r) => r.kind === 'event');
  assert.deepEqual(heard.payload, { page: 'jobs', path: null });
  assert.equal(first.child.exitCode, null);
});
