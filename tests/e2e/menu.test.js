// Menu commands in the real program, chosen by accelerator and with the pointer: events to
// the hosted page, reload, the default browser, exit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  buildDir, desktopSession, installFakeBrowser, launch, mainWindow, program, programEnv, run, screenshot, sleep,
  typeKeys, until, within,
} from './harness.js';
import { startFixture } from './fixture.js';
import { readFileSync } from 'node:fs';

const defaultAppUrl = JSON.parse(readFileSync(path.join(import.meta.dirname, '../../config/build-settings.json'), 'utf8'))
  .DEFAULT_APP_URL;

// Where the menu bar's labels and the items of their menus are, from the window's corner.
const menuBar = { Manage: [236, 12], Help: [428, 12], File: [18, 12] };
const menuItems = { 'Rota Builder': [261, 165], 'Support Center': [470, 45], 'Open in Browser': [476, 75] };

async function choose(env, windowId, menu, item) {
  await run('xdotool', ['mousemove', '--window', windowId, ...menuBar[menu].map(String), 'click', '1'], { env });
  await sleep(800);
  await screenshot(env, `menu-${menu}`);
  await run('xdotool', ['mousemove', '--window', windowId, ...menuItems[item].map(String), 'click', '1'], { env });
}

// Chooses the item until its effect shows: a busy machine may open a menu later than the
// pointer moves on.
async function chooseUntil(env, windowId, menu, item, effect) {
  for (let attempt = 1; ; attempt++) {
    await choose(env, windowId, menu, item);
    try {
      return await until(effect, 4000, `the effect of ${menu} > ${item}`);
    } catch (e) {
      if (attempt === 3) throw e;
      await run('xdotool', ['key', 'Escape'], { env });
      await sleep(300);
    }
  }
}

async function started(t, extraEnv = {}) {
  const { env } = await desktopSession(t);
  const browser = installFakeBrowser(env);
  const fixture = await startFixture(t);
  const app = launch(program, [], { env: { ...programEnv(env, fixture.origin), ...extraEnv } });
  t.after(() => app.stop());
  const id = await mainWindow(env);
  await fixture.report((r) => r.kind === 'listening');
  return { env, browser, fixture, app, id };
}

const events = (fixture) => fixture.reports.filter((r) => r.kind === 'event').map((r) => [r.event, r.payload]);

test('the accelerators reload the page, log out and open the profile', async (t) => {
  const { env, fixture, id } = await started(t);
  await typeKeys(env, id, 'ctrl+shift+q');
  await fixture.report((r) => r.kind === 'event' && r.event === 'ordano://logout');
  await typeKeys(env, id, 'ctrl+comma');
  await fixture.report((r) => r.kind === 'event' && r.event === 'ordano://navigate');
  assert.deepEqual(events(fixture), [
    ['ordano://logout', null],
    ['ordano://navigate', { page: 'profile', path: null }],
  ]);

  await typeKeys(env, id, 'ctrl+r');
  await until(() => fixture.reports.filter((r) => r.kind === 'load').length === 2, 10000, 'a second load');
  const loads = fixture.reports.filter((r) => r.kind === 'load');
  assert.equal(loads[1].href, loads[0].href, 'the same page, loaded again');
});

test('Manage > Rota Builder chosen with the pointer sends the route and leaves the page where it is', async (t) => {
  const { env, fixture, id } = await started(t);
  const heard = await chooseUntil(env, id, 'Manage', 'Rota Builder', () => fixture.reports.find((r) => r.kind === 'event'));
  assert.deepEqual([heard.event, heard.payload], ['ordano://navigate', { page: 'rota', path: null }]);
  assert.equal(heard.href, fixture.origin + '/?od_desktop=1');
  await sleep(300);
  assert.equal(fixture.reports.filter((r) => r.kind === 'load').length, 1, 'no navigation');
});

test('Help > Open in Browser and Help > Support Center reach the default browser with their addresses', async (t) => {
  const { env, browser, fixture, id } = await started(t, { ORDANO_SUPPORT_URL: '' });
  await chooseUntil(env, id, 'Help', 'Open in Browser', () => browser.opened().length === 1);
  assert.deepEqual(browser.opened(), [fixture.origin + '/']);
  // An empty support address is used as it is: the opener cannot open it and nothing happens.
  await choose(env, id, 'Help', 'Support Center');
  await sleep(1000);
  assert.deepEqual(browser.opened(), [fixture.origin + '/']);
});

test('Help > Support Center opens the built-in support page when no address is set', async (t) => {
  const { env, browser, id } = await started(t);
  await chooseUntil(env, id, 'Help', 'Support Center', () => browser.opened().length === 1);
  assert.deepEqual(browser.opened(), [defaultAppUrl + '/support']);
});

test('File > Exit by its accelerator ends the program with 0', async (t) => {
  const { env, app, id } = await started(t);
  await typeKeys(env, id, 'alt+F4');
  assert.deepEqual(await within(app.ended, 10000, 'the exit'), { code: 0, signal: null });
});

test('closing window "main" ends the program with 0', async (t) => {
  const { env, app, id } = await started(t);
  await run(path.join(buildDir, 'close-window'), [id], { env });
  assert.deepEqual(await within(app.ended, 10000, 'the exit'), { code: 0, signal: null });
});
