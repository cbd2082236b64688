// Window "main" of the real program: its size, place and menu bar, the page object that
// the hosted application sees, and the scheme registration written at every start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { desktopSession, geometry, launch, mainWindow, program, programEnv, run, screenshot, sleep } from './harness.js';
import { startFixture } from './fixture.js';

test('window "main" opens centred with its menu bar and hands over to the hosted application', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());

  const id = await mainWindow(env);
  const shown = await fixture.report((r) => r.kind === 'load');
  await sleep(500);
  await screenshot(env, 'main-window-hosted');

  assert.equal(shown.href, fixture.origin + '/?od_desktop=1');
  assert.deepEqual(shown.fields, ['platform', 'version', 'appUrl', 'deepLinkScheme', 'notify']);
  assert.deepEqual(shown.desktop, {
    platform: 'windows',
    version: '0.1.0',
    appUrl: fixture.origin + '/',
    deepLinkScheme: 'ordano',
    notify: 'function',
  });
  assert.equal(shown.dataset, '1');
  assert.equal(shown.hasClass, true);
  assert.deepEqual(shown.marker, ['1', '1']);
  assert.equal(shown.shell, 'object', 'the page API is there before page scripts run');
  assert.deepEqual(shown.inner, [1440, 900], 'the web view has the inner size');

  const name = await run('xdotool', ['getwindowname', id], { env });
  assert.equal(name.stdout.trim(), 'Ordano');
  const g = await geometry(env, id);
  assert.equal(g.width, 1440);
  assert.ok(g.height > 900 && g.height < 960, `the menu bar sits above the web view: ${g.height}`);
  assert.equal(g.x, (1920 - g.width) / 2);
  assert.equal(g.y, Math.floor((1080 - g.height) / 2));
});

test('window "main" cannot be made smaller than 1100 x 700', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const id = await mainWindow(env);
  await fixture.report((r) => r.kind === 'load');

  await run('xdotool', ['windowsize', id, '600', '400'], { env });
  await sleep(700);
  const g = await geometry(env, id);
  assert.ok(g.width >= 1100, `width ${g.width}`);
  assert.ok(g.height >= 700, `height ${g.height}`);
  const last = fixture.reports.filter((r) => r.inner).at(-1);
  assert.ok(last.inner[0] >= 1100 && last.inner[1] >= 700, `web view ${last.inner}`);
});

test('every start makes the program the handler of ordano links, also after a hand edit', async (t) => {
  const { env } = await desktopSession(t);
  const entry = path.join(env.XDG_DATA_HOME, 'applications', 'app.ordano.desktop.desktop');
  const handler = async () => (await run('gio', ['mime', 'x-scheme-handler/ordano'], { env })).stdout;

  for (let start = 0; start < 2; start++) {
    const app = launch(program, [], { env });
    await mainWindow(env);
    const text = readFileSync(entry, 'utf8');
    assert.match(text, new RegExp(`^Exec="${program.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}" %u$`, 'm'));
    assert.match(text, /^MimeType=x-scheme-handler\/ordano;$/m);
    assert.match(text, /^Comment=URL:app\.ordano\.desktop protocol$/m);
    assert.match(await handler(), /Default application for .x-scheme-handler\/ordano.: app\.ordano\.desktop\.desktop$/m);
    await app.stop();
    writeFileSync(entry, '[Desktop Entry]\nType=Application\nName=Edited\nExec=/bin/false %u\n');
    writeFileSync(path.join(env.XDG_CONFIG_HOME, 'mimeapps.list'), '[Default Applications]\nx-scheme-handler/ordano=other.desktop\n');
  }
});
