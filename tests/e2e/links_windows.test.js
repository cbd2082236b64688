// Links that the web view cannot show, the end of the program when window "main" closes, an
// unusable data folder and oversized messages, in the real program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve } from './fixture.js';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';
import { buildDir, desktopSession, installFakeHandler, launch, mainWindow, program, programEnv, run, sleep, until, within } from './harness.js';

// A page that reports to the test; `body` is its markup, `script` runs once the page API is there.
async function startPage(t, { body = '', script = '' } = {}) {
  const reports = [];
  let loads = 0;
  const origin = await serve(t, '127.0.0.1', (req, res, text) => {
    if (req.url === '/report') {
      reports.push(JSON.parse(text));
      return res.end('ok');
    }
    if (req.url === '/' || req.url.startsWith('/?')) loads++;
    res.setHeader('content-type', 'text/html; charset=utf-8');
    res.end(`<!doctype html><meta charset="utf-8"><title>Page</title><body style="margin:0">${body}<script>
        const report = (kind, data) => fetch('/report', { method: 'POST', body: JSON.stringify(Object.assign({ kind }, data)) });
        (async () => { ${script} })().catch((e) => report('failed', { error: String(e && e.message || e) }));
      </script></body>`);
  });
  return {
    origin,
    reports,
    loads: () => loads,
    report: (kind, ms = 20000) => until(() => reports.find((r) => r.kind === kind), ms, `the report "${kind}"`),
  };
}

test('a plain click on a mailto: link keeps the page, its input, and reaches the default mail handler', async (t) => {
  const { env } = await desktopSession(t);
  const opened = installFakeHandler(env, 'mailer', ['mailto', 'tel']);
  const page = await startPage(t, {
    body: '<input id="draft"><a id="mail" href="mailto:rota@ordano.test?subject=Week%202" style="display:block;height:90vh">mail</a>',
    script: `document.getElementById('draft').value = 'unsaved words';
      document.getElementById('mail').addEventListener('click', () => setTimeout(() => report('after-click', {
        href: location.href, draft: document.getElementById('draft').value }), 1500));
      report('ready', {});`,
  });
  const app = launch(program, [], { env: programEnv(env, page.origin) });
  t.after(() => app.stop());
  await page.report('ready');
  const id = await mainWindow(env);
  await run('xdotool', ['mousemove', '--window', id, '300', '300', 'click', '1'], { env });
  const after = await page.report('after-click');
  assert.deepEqual(after, { kind: 'after-click', href: page.origin + '/?od_desktop=1', draft: 'unsaved words' });
  await until(() => opened().length === 1, 10000, 'the mail handler');
  assert.deepEqual(opened(), ['mailto:rota@ordano.test?subject=Week%202']);
  assert.equal(page.loads(), 1, 'the page was not loaded again');
});

test('closing window "main" ends the program with 0 while a window that a page made is open', async (t) => {
  const { env } = await desktopSession(t);
  const page = await startPage(t, {
    script: `if (location.pathname === '/second') return;
      await window.__ORDANO_SHELL__.invoke('plugin:webview|create_webview_window',
        { label: 'second', title: 'Second', url: location.origin + '/second', width: 300, height: 200 });
      report('made', {});`,
  });
  const app = launch(program, [], { env: programEnv(env, page.origin) });
  t.after(() => app.stop());
  await page.report('made');
  await until(async () => (await run('xdotool', ['search', '--onlyvisible', '--name', '^Second$'], { env })).code === 0,
    10000, 'the second window');
  const id = await mainWindow(env);
  await run(path.join(buildDir, 'close-window'), [id], { env });
  assert.deepEqual(await within(app.ended, 10000, 'the exit'), { code: 0, signal: null });
});

test('a data folder under a regular file ends the program with a message that names it', async (t) => {
  const { env, home } = await desktopSession(t);
  writeFileSync(path.join(home, 'not-a-folder'), 'a file');
  const broken = { ...env, XDG_DATA_HOME: path.join(home, 'not-a-folder', 'data') };
  const page = await startPage(t, { script: `report('ran', {});` });
  const app = launch(program, [], { env: programEnv(broken, page.origin) });
  t.after(() => app.stop());
  const ended = await within(app.ended, 15000, 'the end');
  assert.equal(ended.signal, 'SIGABRT', 'the fatal path');
  assert.match(app.stderr, new RegExp('^error while running Ordano desktop: the folder ' + broken.XDG_DATA_HOME +
    ' cannot hold the web view\'s files: Not a directory', 'm'));
  assert.doesNotMatch(app.stderr, /bwrap|readPIDFromPeer/, 'no web process was started');
});

test('a data folder that cannot be made: the pages run without lasting storage, and stderr says so', async (t) => {
  const { env } = await desktopSession(t);
  // Nobody, root included, makes a folder in /proc.
  const locked = '/proc/ordano-e2e-no-folder';
  const page = await startPage(t, { script: `report('ran', { version: await window.__ORDANO_SHELL__.invoke('plugin:app|version', {}) });` });
  const app = launch(program, [], { env: programEnv({ ...env, XDG_DATA_HOME: locked }, page.origin) });
  t.after(() => app.stop());
  const ran = await page.report('ran');
  assert.equal(ran.version, '0.1.0');
  assert.match(app.stderr, /data folder \/proc\/ordano-e2e-no-folder\/ordano-desktop\/webview .*cannot be used; pages run without storage that outlives this session/);
});

test('a message above the bound is refused at once, and the bridge answers the next one', async (t) => {
  const { env } = await desktopSession(t);
  const page = await startPage(t, {
    script: `const big = 'x'.repeat(200 * 1000 * 1000);
      const t0 = performance.now();
      let error;
      try { await window.__ORDANO_SHELL__.invoke('plugin:event|emit', { event: 'fixture://big', payload: big }); } catch (e) { error = String(e); }
      const ms = performance.now() - t0;
      const version = await window.__ORDANO_SHELL__.invoke('plugin:app|version', {});
      report('big', { error, version });`,
  });
  const app = launch(program, [], { env: programEnv(env, page.origin) });
  t.after(() => app.stop());
  const big = await page.report('big', 60000);
  assert.match(big.error, /^a page command's message is 2000000\d\d characters; at most 134217728 are taken$/);
  assert.equal(big.version, '0.1.0', 'the bridge still answers');
});

// A PNG whose header says width × height, with the first few rows of its pixels only.
function pngHeader(width, height) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const be = (n) => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
  const chunk = (type, data) => {
    const body = [...Buffer.from(type), ...data];
    return [...be(data.length), ...body, ...be(crc(body))];
  };
  const ihdr = chunk('IHDR', [...be(width), ...be(height), 8, 6, 0, 0, 0]);
  const idat = chunk('IDAT', [...deflateSync(Buffer.alloc(4 * width + 1))]);
  return [137, 80, 78, 71, 13, 10, 26, 10, ...ihdr, ...idat];
}

test('images are judged by their header before decoding, and their pixels come back compact', async (t) => {
  const { env, home } = await desktopSession(t);
  const picture = path.join(home, 'red.png');
  assert.equal((await run('convert', ['-size', '2048x2048', 'xc:red', picture])).code, 0);
  const page = await startPage(t, {
    script: `const shell = window.__ORDANO_SHELL__;
      const clock = async (f) => { const t0 = performance.now(); let v; try { v = await f(); } catch (e) { v = 'error: ' + e; } return [v, performance.now() - t0]; };
      const [huge, hugeMs] = await clock(() => shell.invoke('plugin:image|from_bytes', { bytes: ${JSON.stringify(pngHeader(20000, 20000))} }));
      const [rid, decodeMs] = await clock(() => shell.invoke('plugin:image|from_path', { path: ${JSON.stringify(picture)} }));
      const [size] = await clock(() => shell.invoke('plugin:image|size', { rid }));
      const [pixels, rgbaMs] = await clock(() => shell.invoke('plugin:image|rgba', { rid }));
      report('images', { huge, hugeMs, size, decodeMs, rgbaMs, length: pixels.length, head: pixels.slice(0, 8) });`,
  });
  const app = launch(program, [], { env: programEnv(env, page.origin) });
  t.after(() => app.stop());
  const r = await page.report('images', 60000);
  assert.equal(r.huge, 'error: the image is 20000 × 20000 pixels; at most 4194304 (2048 × 2048) are taken');
  assert.deepEqual(r.size, { width: 2048, height: 2048 });
  assert.equal(r.length, 4 * Math.ceil((2048 * 2048 * 4) / 3), 'base64 of every byte');
  assert.equal(r.head, '/wAA//8A', 'red, opaque: ff 00 00 ff, ff 00 ...');
  t.diagnostic(`20000 × 20000 header refused in ${r.hugeMs} ms; 2048 × 2048 PNG decoded in ${r.decodeMs} ms, its pixels back in ${r.rgbaMs} ms`);
});
