// Every granted page command from the hosted page of the real program: each one answers,
// with a result or an error, and none of them brings the program down.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { desktopSession, launch, mainWindow, program, programEnv, run, screenshot, sleep, typeKeys, until } from './harness.js';
import { startFixture } from './fixture.js';

const granted = {
  app: ['bundle_type', 'identifier', 'name', 'register_listener', 'remove_listener', 'shell_version', 'supports_multiple_windows', 'version'],
  'deep-link': ['get_current'],
  event: ['emit', 'emit_to', 'listen', 'unlisten'],
  image: ['from_bytes', 'from_path', 'new', 'rgba', 'size'],
  menu: ['append', 'create_default', 'get', 'insert', 'is_checked', 'is_enabled', 'items', 'new', 'popup', 'prepend', 'remove',
    'remove_at', 'set_accelerator', 'set_as_app_menu', 'set_as_help_menu_for_nsapp', 'set_as_window_menu',
    'set_as_windows_menu_for_nsapp', 'set_checked', 'set_enabled', 'set_icon', 'set_text', 'text'],
  notification: ['batch', 'cancel', 'check_permissions', 'create_channel', 'delete_channel', 'get_active', 'get_pending',
    'is_permission_granted', 'list_channels', 'notify', 'permission_state', 'register_action_types', 'register_listener',
    'remove_active', 'remove_listener', 'request_permission', 'show'],
  opener: ['open_url', 'reveal_item_in_dir'],
  path: ['basename', 'dirname', 'extname', 'is_absolute', 'join', 'normalize', 'resolve', 'resolve_directory', 'resolve_external_bin'],
  resources: ['close'],
  tray: ['get_by_id', 'new', 'remove_by_id', 'set_icon', 'set_icon_as_template', 'set_icon_templated', 'set_icon_with_as_template',
    'set_menu', 'set_native_icon', 'set_show_menu_on_left_click', 'set_show_menu_on_right_click', 'set_temp_dir_path', 'set_title',
    'set_tooltip', 'set_visible', 'show_menu'],
  webview: ['create_webview_window', 'get_all_webviews', 'internal_toggle_devtools', 'webview_position', 'webview_size'],
  window: ['activity_name', 'available_monitors', 'current_monitor', 'cursor_position', 'get_all_windows', 'inner_position',
    'inner_size', 'internal_toggle_maximize', 'is_always_on_top', 'is_closable', 'is_decorated', 'is_enabled', 'is_focused',
    'is_fullscreen', 'is_maximizable', 'is_maximized', 'is_minimizable', 'is_minimized', 'is_resizable', 'is_visible',
    'monitor_from_point', 'outer_position', 'outer_size', 'primary_monitor', 'scale_factor', 'scene_identifier', 'set_focus',
    'set_title', 'show', 'theme', 'title', 'unminimize'],
};
const keys = Object.entries(granted).flatMap(([facility, commands]) => commands.map((c) => `plugin:${facility}|${c}`));

test('each of the 122 granted commands answers the hosted page, and the program stays up', async (t) => {
  assert.equal(keys.length, 122);
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['every-key'], keys });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const done = await fixture.report((r) => r.kind === 'result' && r.action === 'every-key', 60000);
  assert.equal(done.ok, true, done.error);
  assert.deepEqual(done.value.map((a) => a.key), keys);
  for (const answer of done.value) {
    assert.ok(answer.ms < 1000, `${answer.key} answered after ${answer.ms} ms`);
    if (!answer.ok) assert.doesNotMatch(answer.error, /not allowed by ACL/, `${answer.key} is granted`);
  }
  for (const answer of done.value.filter((a) => a.key.startsWith('plugin:tray|')))
    assert.equal(answer.error, 'the "tray" facility is not available in this program');
  const answered = Object.fromEntries(done.value.map((a) => [a.key, a]));
  assert.equal(answered['plugin:app|version'].ok, true);
  assert.equal(answered['plugin:window|title'].ok, true);
  assert.equal(app.child.exitCode, null, `the program is still running: ${app.stderr}`);
});

test('a menu item that the page builds routes like a native one', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['page-menu'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const id = await mainWindow(env);
  const made = await fixture.report((r) => r.kind === 'result' && r.action === 'page-menu');
  assert.equal(made.ok, true, made.error);
  await sleep(300);
  let heard;
  for (let attempt = 1; !heard; attempt++) {
    await run('xdotool', ['mousemove', '--window', id, '20', '12', 'click', '1'], { env });
    await sleep(800);
    await screenshot(env, 'page-built-menu');
    await run('xdotool', ['mousemove', '--window', id, '45', '45', 'click', '1'], { env });
    try {
      heard = await fixture.report((r) => r.kind === 'event', 4000);
    } catch (e) {
      if (attempt === 3) throw e;
      await run('xdotool', ['key', 'Escape'], { env });
    }
  }
  assert.deepEqual([heard.event, heard.payload], ['ordano://navigate', { page: 'profile', path: null }]);
});

// A submenu's items are made when it opens and taken away once it closes: opened, closed and
// opened again, the submenu inside the page's menu still shows its item, and choosing it
// reaches the page.
test('an item in a submenu of a page-built menu, opened a second time, routes like a native one', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['nested-page-menu'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const id = await mainWindow(env);
  const made = await fixture.report((r) => r.kind === 'result' && r.action === 'nested-page-menu');
  assert.equal(made.ok, true, made.error);
  await sleep(300);
  const openMore = async () => {
    await run('xdotool', ['mousemove', '--window', id, '20', '12', 'click', '1'], { env });
    await sleep(800);
    await run('xdotool', ['mousemove', '--window', id, '45', '45', 'click', '1'], { env });
    await sleep(800);
  };
  await openMore();
  await screenshot(env, 'page-built-submenu-first');
  await run('xdotool', ['key', 'Escape', 'Escape'], { env });
  await sleep(500);
  let heard;
  for (let attempt = 1; !heard; attempt++) {
    await openMore();
    await screenshot(env, 'page-built-submenu-again');
    await run('xdotool', ['mousemove', '--window', id, '130', '58', 'click', '1'], { env });
    try {
      heard = await fixture.report((r) => r.kind === 'event', 4000);
    } catch (e) {
      if (attempt === 3) throw e;
      await run('xdotool', ['key', 'Escape', 'Escape'], { env });
    }
  }
  assert.deepEqual([heard.event, heard.payload], ['ordano://navigate', { page: 'profile', path: null }]);
  assert.equal(fixture.reports.filter((r) => r.kind === 'event').length, 1, 'chosen once');
});

// From the keyboard: F10 opens the bar's first submenu with its first item focused, Return
// opens the submenu inside with its item focused, Return chooses it; twice, since the inner
// submenu's items are taken away once it has closed.
test('an item in a submenu of a page-built menu is chosen from the keyboard, twice', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['nested-page-menu'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  await mainWindow(env);
  const made = await fixture.report((r) => r.kind === 'result' && r.action === 'nested-page-menu');
  assert.equal(made.ok, true, made.error);
  await sleep(300);
  for (let time = 1; time <= 2; time++) {
    for (const key of ['F10', 'Return', 'Return']) {
      await run('xdotool', ['key', key], { env });
      await sleep(700);
    }
    await screenshot(env, `page-built-submenu-keys-${time}`);
    await until(() => fixture.reports.filter((r) => r.kind === 'event').length === time, 4000, `choice ${time}`);
  }
  const heard = fixture.reports.filter((r) => r.kind === 'event').map((r) => [r.event, r.payload]);
  assert.deepEqual(heard, [
    ['ordano://navigate', { page: 'profile', path: null }],
    ['ordano://navigate', { page: 'profile', path: null }],
  ]);
});

test('the accelerator of a menu item that the page builds chooses it', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['page-menu'] });
  launch(program, [], { env: programEnv(env, fixture.origin) });
  const id = await mainWindow(env);
  const made = await fixture.report((r) => r.kind === 'result' && r.action === 'page-menu');
  assert.equal(made.ok, true, made.error);
  await typeKeys(env, id, 'ctrl+shift+e');
  const heard = await fixture.report((r) => r.kind === 'event', 10000);
  assert.deepEqual([heard.event, heard.payload], ['ordano://navigate', { page: 'profile', path: null }]);
});
