// The page keeps its keys: the editing keys reach the page's keydown first and then the web
// view's own editing, a cancelled key does nothing, and the Edit menu still works with the
// pointer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { desktopSession, launch, mainWindow, program, programEnv, run, screenshot, sleep, typeKeys, until } from './harness.js';
import { startFixture } from './fixture.js';

async function started(t) {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['keys'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const id = await mainWindow(env);
  await fixture.report((r) => r.kind === 'result' && r.action === 'keys');
  return { env, fixture, app, id };
}

const keyReport = (fixture, key) => fixture.report((r) => r.kind === 'key' && r.key === key && r.ctrl, 10000);
const inputReport = (fixture, value) => fixture.report((r) => r.kind === 'input' && r.value === value, 10000);

test('Ctrl+C, Ctrl+V, Ctrl+Z, Shift+Ctrl+Z and Ctrl+A reach the page first, then the web view edits', async (t) => {
  const { env, fixture, app, id } = await started(t);
  await typeKeys(env, id, 'ctrl+c');
  assert.deepEqual(await keyReport(fixture, 'c'), { kind: 'key', key: 'c', ctrl: true, shift: false, on: 'src', prevented: false });
  assert.equal((await fixture.report((r) => r.kind === 'copy')).selected, 'copy me');
  await typeKeys(env, id, 'ctrl+v');
  assert.equal((await keyReport(fixture, 'v')).on, 'dst');
  await inputReport(fixture, 'copy me');
  await typeKeys(env, id, 'ctrl+z');
  await keyReport(fixture, 'z');
  await inputReport(fixture, '');
  await typeKeys(env, id, 'ctrl+shift+z');
  assert.equal((await keyReport(fixture, 'Z')).shift, true);
  await until(() => fixture.reports.filter((r) => r.kind === 'input').length === 3, 10000, 'the redo');
  await typeKeys(env, id, 'ctrl+a');
  await keyReport(fixture, 'a');

  // Cancelled by the page: the web view does not paste.
  await typeKeys(env, id, 'F2', 'ctrl+v');
  const cancelled = await fixture.report((r) => r.kind === 'key' && r.key === 'v' && r.prevented, 10000);
  assert.equal(cancelled.on, 'dst');
  await sleep(800);
  const inputs = fixture.reports.filter((r) => r.kind === 'input').map((r) => r.value);
  assert.deepEqual(inputs, ['copy me', '', 'copy me'], 'nothing pasted after the cancelled key');
  assert.equal(app.child.exitCode, null);
  await app.stop();
});

test('F11 reaches the page too', async (t) => {
  const { env, fixture, app, id } = await started(t);
  await typeKeys(env, id, 'F11');
  await fixture.report((r) => r.kind === 'key' && r.key === 'F11', 10000);
  await app.stop();
});

// Where Edit and its Copy item are, from the window's corner.
const editMenu = ['58', '12'];
const copyItem = ['75', '147'];
const pasteField = ['274', '122'];

test('Edit > Copy chosen with the pointer copies the page\'s selection', async (t) => {
  const { env, fixture, app, id } = await started(t);
  for (let attempt = 1; ; attempt++) {
    await run('xdotool', ['mousemove', '--window', id, ...editMenu, 'click', '1'], { env });
    await sleep(800);
    await screenshot(env, 'menu-Edit');
    await run('xdotool', ['mousemove', '--window', id, ...copyItem, 'click', '1'], { env });
    try {
      await fixture.report((r) => r.kind === 'copy', 4000);
      break;
    } catch (e) {
      // A busy machine may open the menu after the pointer has moved on.
      if (attempt === 3) throw e;
      await run('xdotool', ['key', 'Escape'], { env });
    }
  }
  assert.equal(fixture.reports.filter((r) => r.kind === 'key').length, 0, 'the pointer sent no keys');
  // Into the field to paste into, with the pointer too.
  await run('xdotool', ['mousemove', '--window', id, ...pasteField, 'click', '1'], { env });
  await typeKeys(env, id, 'ctrl+v');
  await inputReport(fixture, 'copy me');
  await app.stop();
});
