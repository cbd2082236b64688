// A link is never lost to the splash page: whether it comes with the first launch or from a
// later one while the splash page shows, and however slowly the hosted application answers,
// the window ends on the link's place and the splash page leaves no history entry.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { desktopSession, launch, mainWindow, program, programEnv, sleep, within } from './harness.js';
import { startFixture } from './fixture.js';

for (const ms of [3000, 1000]) {
  test(`a first launch's link wins over the splash page when /jobs answers after ${ms} ms`, async (t) => {
    const { env } = await desktopSession(t);
    const fixture = await startFixture(t, '127.0.0.1', { slow: { '/jobs': ms } });
    const app = launch(program, ['ordano://open?to=/jobs'], { env: programEnv(env, fixture.origin) });
    t.after(() => app.stop());
    const first = await fixture.report((r) => r.kind === 'load', 30000);
    assert.equal(first.href, fixture.origin + '/jobs?od_desktop=1');
    assert.equal(first.historyLength, 1, 'no history entry for the splash page');
    await sleep(3000);
    assert.deepEqual(fixture.reports.filter((r) => r.kind === 'load').map((r) => r.href), [first.href], 'and it stays there');
    await app.stop();
  });
}

test('a later launch\'s link during the splash page wins over its hand-over', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { slow: { '/jobs': 3000 } });
  const appEnv = programEnv(env, fixture.origin);
  const app = launch(program, [], { env: appEnv });
  t.after(() => app.stop());
  await mainWindow(env);
  await sleep(1200);  // the splash page shows, its hand-over still to come
  const later = launch(program, ['ordano://open?to=/jobs'], { env: appEnv });
  assert.deepEqual(await within(later.ended, 10000, 'the later launch'), { code: 0, signal: null });
  assert.equal(fixture.reports.length, 0, 'the link came while the splash page showed');
  const first = await fixture.report((r) => r.kind === 'load', 30000);
  assert.equal(first.href, fixture.origin + '/jobs?od_desktop=1');
  assert.equal(first.historyLength, 1);
  await sleep(3000);
  assert.equal(fixture.reports.filter((r) => r.kind === 'load').length, 1);
  await app.stop();
});
