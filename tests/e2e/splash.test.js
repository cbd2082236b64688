// The splash page in the real program: the branded card first, then the hand-over to the
// hosted application with the desktop marker, leaving no history entry behind.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { desktopSession, geometry, launch, mainWindow, program, programEnv, run, screenshot, sleep } from './harness.js';
import { startFixture } from './fixture.js';

async function pixel(file, x, y) {
  const out = (await run('convert', [file, '-crop', `1x1+${x}+${y}`, '-depth', '8', 'txt:-'])).stdout;
  const [, r, g, b] = /\((\d+),(\d+),(\d+)/.exec(out).map(Number);
  return { r, g, b };
}

test('the splash card shows first and hands over to the hosted application after about two seconds', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const spawned = Date.now();
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const id = await mainWindow(env);

  // Before the hand-over the card is painted over a dark background.
  let card = null;
  let background = null;
  let file = null;
  let reportsAtShot = 0;
  const darkBlue = (p) => p.b > p.r && p.b > 20 && p.b < 120;
  while (Date.now() - spawned < 10000 && fixture.reports.length === 0) {
    // Read where the window is each time: it is centred only once it is mapped.
    const g = await geometry(env, id);
    // What had reached the hosted application when the shot began, not once it is written
    // and its pixels read: on a busy machine that takes longer than the card has left.
    reportsAtShot = fixture.reports.length;
    file = await screenshot(env, 'splash');
    const cx = g.x + Math.round(g.width / 2) - 200;
    const cy = g.y + Math.round(g.height / 2) + 100;
    card = await pixel(file, cx, cy);
    background = await pixel(file, g.x + 40, g.y + 80);
    if (darkBlue(card) && darkBlue(background) && Math.abs(card.b - background.b) + Math.abs(card.r - background.r) > 3) break;
    await sleep(100);
  }
  assert.ok(card && darkBlue(card), `a dark blue card: ${JSON.stringify(card)}`);
  assert.ok(darkBlue(background), `a dark blue background: ${JSON.stringify(background)}`);
  assert.notDeepEqual(card, background, 'the card stands out from the background');
  assert.equal(reportsAtShot, 0, 'the hosted application is not reached while the card shows');

  const loaded = await fixture.report((r) => r.kind === 'load');
  const reachedAfter = Date.now() - spawned;
  assert.ok(reachedAfter >= 2000, `the splash page stays about two seconds: reached after ${reachedAfter} ms`);
  assert.equal(loaded.href, fixture.origin + '/?od_desktop=1');
  assert.equal(loaded.historyLength, 1, 'the splash page replaced itself: no history entry for it');
});
