// The program as the desktop sees it: the icon of window "main", and the scheme handler
// registered from wherever the program lies, whatever bytes its path holds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildDir, desktopSession, launch, mainWindow, program, programEnv, run, until, within } from './harness.js';
import { startFixture } from './fixture.js';

const identifier = JSON.parse(readFileSync(path.join(import.meta.dirname, '../../config/build-settings.json'), 'utf8'))
  .APP_IDENTIFIER;

test('window "main" shows the program\'s icon, and the scheme handler\'s entry names it', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  const id = await mainWindow(env);
  const icon = await until(async () => {
    const out = (await run('xprop', ['-id', id, '_NET_WM_ICON'], { env })).stdout;
    return /Icon \(\d+ x \d+\)/.test(out) && out;
  }, 10000, '_NET_WM_ICON on window "main"');
  assert.match(icon, /^_NET_WM_ICON\(CARDINAL\) = /);
  assert.match(icon, /Icon \(32 x 32\)/);

  const entry = path.join(env.XDG_DATA_HOME, 'applications', identifier + '.desktop');
  await until(() => existsSync(entry), 10000, 'the desktop entry');
  assert.match(readFileSync(entry, 'utf8'), new RegExp(`^Icon=${identifier.replaceAll('.', '\\.')}$`, 'm'));
  assert.ok(existsSync(path.join(env.XDG_DATA_HOME, 'icons/hicolor/32x32/apps', identifier + '.png')));
  await app.stop();
});

// Folder names, as the bytes a shell's printf makes of them.
const folders = [
  { name: 'a percent sign', printf: '100%% sure' },
  { name: 'a blank and quotes', printf: 'my "odd" dir\'s' },
  { name: 'bytes that are not UTF-8', printf: 'caf\\351' },
];

for (const { name, printf } of folders) {
  test(`a program whose path holds ${name} registers the scheme, and gio open reaches it`, async (t) => {
    const { env } = await desktopSession(t);
    const fixture = await startFixture(t);
    const base = mkdtempSync(path.join(tmpdir(), 'ordano-path-'));
    t.after(() => rmSync(base, { recursive: true, force: true }));
    // The program and its windowing half, copied into the odd folder and started from there.
    const start = [
      'd="$1/$(printf "$2")"', 'mkdir -p "$d"',
      'cp "$3/ordano-desktop" "$3/libordano-desktop-windowing.so" "$d/"', 'exec "$d/ordano-desktop"',
    ].join('; ');
    const app = launch('sh', ['-c', start, 'sh', base, printf, buildDir], { env: programEnv(env, fixture.origin) });
    t.after(() => app.stop());
    await mainWindow(env);
    await fixture.report((r) => r.kind === 'listening');

    const handler = await until(async () => {
      const out = await run('gio', ['mime', 'x-scheme-handler/ordano'], { env });
      return out.stdout.includes(identifier + '.desktop') && out.stdout;
    }, 10000, 'the registered scheme handler');
    assert.match(handler, new RegExp(`Default application for .x-scheme-handler/ordano.: ${identifier.replaceAll('.', '\\.')}\\.desktop`));

    const opened = await run('gio', ['open', 'ordano://navigate/rota'], { env });
    assert.equal(opened.code, 0, opened.stderr);
    const heard = await fixture.report((r) => r.kind === 'event');
    assert.deepEqual(heard.payload, { page: 'rota', path: null });
    assert.equal(app.child.exitCode, null, 'the link went to the running copy');
    await app.stop();
  });
}
