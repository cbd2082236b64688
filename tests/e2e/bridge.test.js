// The page-command bridge of the real program: granted pages call commands and hear
// events, every other page and frame is refused, notifications reach the desktop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { buildDir, desktopSession, installFakeBrowser, launch, program, programEnv, sleep, until } from './harness.js';
import { startFixture } from './fixture.js';

test('a granted page hears the events it emits, and a command without a grant fails with the ACL text', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['emit-echo', 'refused'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());

  await fixture.report((r) => r.kind === 'listening');
  const echo = await fixture.report((r) => r.kind === 'event' && r.event === 'fixture://echo');
  assert.deepEqual(echo.payload, { n: 1, text: 'é "q"' });
  const emitted = await fixture.report((r) => r.kind === 'result' && r.action === 'emit-echo');
  assert.equal(emitted.ok, true);
  const refused = await fixture.report((r) => r.kind === 'result' && r.action === 'refused');
  assert.deepEqual(refused, {
    kind: 'result',
    action: 'refused',
    ok: false,
    error: 'Command plugin:window|set_size not allowed by ACL',
  });
});

test('notify of the page object reaches the desktop notification service with its title and body', async (t) => {
  const { env } = await desktopSession(t);
  const server = launch(path.join(buildDir, 'notification-server'), [], { env });
  t.after(() => server.stop());
  await server.line((l) => l === 'ready');
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['notify'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());

  const shown = JSON.parse(await server.line((l) => l.startsWith('{')));
  assert.deepEqual(shown, { app: 'Ordano', summary: 'Shift ✓ started', body: 'Rota "B" at 09:00\n' });
  const result = await fixture.report((r) => r.kind === 'result' && r.action === 'notify');
  assert.equal(result.ok, true);
});

test('a page on another loopback address is refused every command', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.2');
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());

  const loaded = await fixture.report((r) => r.kind === 'load');
  assert.equal(loaded.href, fixture.origin + '/?od_desktop=1');
  const refused = await fixture.report((r) => r.kind === 'listen-refused');
  assert.equal(refused.error, 'Command plugin:event|listen not allowed by ACL');
});

test('a cross-origin frame inside a granted page cannot borrow its grants', async (t) => {
  const { env } = await desktopSession(t);
  const other = await startFixture(t, '127.0.0.2', { todo: ['raw-post'] });
  const fixture = await startFixture(t, '127.0.0.1', { frames: [other.origin + '/frame'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());

  await fixture.report((r) => r.kind === 'listening');
  const attempt = await other.report((r) => r.kind === 'result' && r.action === 'raw-post');
  // The message handler lives in a script world of the main frame only: a frame has none.
  assert.equal(attempt.ok, false, JSON.stringify(attempt));
  assert.match(attempt.error, /window\.webkit/);
  await sleep(500);
  assert.equal(fixture.reports.filter((r) => r.kind === 'event').length, 0, 'no event reached the page');
});

test('a link with target _blank opens in the default browser and the page stays', async (t) => {
  const { env } = await desktopSession(t);
  const browser = installFakeBrowser(env);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['blank-link'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const clicked = await fixture.report((r) => r.kind === 'result' && r.action === 'blank-link');
  assert.equal(clicked.value, fixture.origin + '/?od_desktop=1');
  await until(() => browser.opened().length === 1, 10000, 'the browser');
  assert.deepEqual(browser.opened(), ['https://example.test/rota?week=2']);
  assert.equal(fixture.reports.filter((r) => r.kind === 'load').length, 1, 'the page did not follow the link');
});
