// The page-command bridge under attack by hostile pages and frames on a refused loopback
// origin (127.0.0.2), around a granted page on 127.0.0.1: nothing a hostile document sees or
// keeps lets it, or a frame, use the grants of window "main".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { desktopSession, launch, mainWindow, program, programEnv, run, sleep } from './harness.js';
import { startAttack } from './attack_fixture.js';

const refusedEmit = { error: 'Command plugin:event|emit not allowed by ACL' };
const refusedTitle = { error: 'Command plugin:window|set_title not allowed by ACL' };

// Every request that a hostile document replayed got an error, and the two commands it had
// seen sent got the ACL text.
function assertAllRefused(replies) {
  for (const r of replies) assert.ok(r && typeof r.error === 'string' && !('ok' in r), JSON.stringify(r));
  assert.ok(replies.some((r) => r.error === refusedEmit.error), JSON.stringify(replies));
  assert.ok(replies.some((r) => r.error === refusedTitle.error), JSON.stringify(replies));
}

test('a frame that took the top once, and came back embedded, cannot use what its top document saw', async (t) => {
  const { env } = await desktopSession(t);
  const attack = await startAttack(t);
  const app = launch(program, [], { env: programEnv(env, attack.granted) });
  t.after(() => app.stop());

  await attack.report((r) => r.from === 'granted' && r.kind === 'granted-load');
  await attack.report((r) => r.kind === 'frame-armed');
  const id = await mainWindow(env);
  // The user's click inside the frame lets it send the top to its own page.
  let learned;
  for (let attempt = 1; !learned; attempt++) {
    await run('xdotool', ['mousemove', '--window', id, '300', '300', 'click', '1'], { env });
    try {
      learned = await attack.report((r) => r.kind === 'learned', 5000);
    } catch (e) {
      if (attempt === 3) throw e;
    }
  }
  // On top, the hostile document has the page API, and every command it sends is refused.
  assert.equal(learned.tries.shell, 'object');
  assert.equal(learned.tries.emit, refusedEmit.error);
  assert.equal(learned.tries.title, refusedTitle.error);
  assertAllRefused(learned.tries.replayed);
  assert.equal(learned.tries.webkit, 'undefined', 'no message handler in the page world');
  // It saw its own requests and the refusals, and nothing else that it did not make itself.
  for (const s of learned.seen) assert.doesNotMatch(s, /"key"|__ordano/i, s);

  // Back in the granted page, the frame tries everything the top document kept.
  const replay = await attack.report((r) => r.kind === 'frame-replay');
  assert.equal(replay.tries.webkit, 'undefined');
  assert.equal(replay.tries.shell, 'undefined');
  assert.equal(replay.tries.topShell, 'SecurityError');
  assert.equal(replay.tries.topDocument, 'SecurityError');
  assert.ok(replay.tries.posts.length > 0 && replay.tries.posts.every((p) => p === 'TypeError'), JSON.stringify(replay.tries));

  await sleep(500);
  assert.deepEqual(attack.reports.filter((r) => r.kind === 'event'), [], 'no event reached the granted page');
  const loads = attack.reports.filter((r) => r.kind === 'granted-load');
  assert.equal(loads.length, 2);
  assert.deepEqual(loads.map((r) => r.title), ['Ordano', 'Ordano'], 'the title was never set');
  assert.equal(app.child.exitCode, null, app.stderr);
});

test('a refused page that was top before is refused everything it learned when it is top again', async (t) => {
  const { env } = await desktopSession(t);
  const attack = await startAttack(t, { frame: false, topVisits: 2 });
  const app = launch(program, [], { env: programEnv(env, attack.granted) });
  t.after(() => app.stop());

  const learned = await attack.report((r) => r.kind === 'learned');
  assert.equal(learned.tries.emit, refusedEmit.error);
  const again = await attack.report((r) => r.kind === 'top-replay');
  assertAllRefused(again.replies);
  assert.match(again.raw, /TypeError/);
  await sleep(500);
  assert.deepEqual(attack.reports.filter((r) => r.kind === 'event'), []);
});
