// The splash page's build: what the asset packer gets from it, and the build settings it bakes
// into the script. Runs the build command of the C++ build and the script it produces.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import FakeTimers from '@sinonjs/fake-timers';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const settings = JSON.parse(readFileSync(path.join(root, 'config/build-settings.json'), 'utf8'));

function build(t, overrides = {}) {
  const outDir = mkdtempSync(path.join(tmpdir(), 'ordano-dist-'));
  t.after(() => rmSync(outDir, { recursive: true, force: true }));
  const env = { ...process.env, ...overrides };
  for (const name of ['ORDANO_DEFAULT_APP_URL', 'ORDANO_HOSTED_DOMAIN']) {
    if (!(name in overrides)) delete env[name];
  }
  const args = ['node_modules/vite/bin/vite.js', 'build', '--config', 'frontend/vite.config.js', '--outDir', outDir, '--emptyOutDir'];
  const run = spawnSync(process.execPath, args, { cwd: root, env, encoding: 'utf8' });
  const files = run.status === 0 ? readdirSync(outDir, { recursive: true, withFileTypes: true }) : [];
  return {
    ...run,
    outDir,
    files: files.filter((f) => f.isFile()).map((f) => path.relative(outDir, path.join(f.parentPath ?? f.path, f.name))).sort(),
    read: (file) => readFileSync(path.join(outDir, file)),
  };
}

function built(t, overrides) {
  const result = build(t, overrides);
  assert.equal(result.status, 0, result.stderr);
  return result;
}

// Runs the built script against a stand-in window up to the hand-over: what it inserted into
// #app and where it sent the window.
function runScript(code, local = {}) {
  const clock = FakeTimers.createClock();
  let markup = null;
  const app = {
    set innerHTML(html) {
      markup = html;
    },
    querySelector: () => ({ style: {}, addEventListener() {} }),
  };
  const storage = (items) => ({ getItem: (key) => items[key] ?? null });
  const navigations = [];
  const win = {
    document: { getElementById: (id) => (id === 'app' ? app : null) },
    localStorage: storage(local),
    sessionStorage: storage({}),
    setInterval: clock.setInterval,
    clearInterval: clock.clearInterval,
    setTimeout: clock.setTimeout,
    location: { replace: (url) => navigations.push(url) },
  };
  new Function('window', code)(win);
  clock.tick(2020);
  return { markup, navigations };
}

const HASHED = '[A-Za-z0-9_-]{8,}';

test('the build gives exactly the four files that the program embeds', (t) => {
  const dist = built(t);
  assert.equal(dist.files.length, 4, dist.files.join(', '));
  const [css, js, image, html] = dist.files;
  assert.match(css, new RegExp(`^assets/index-${HASHED}\\.css$`));
  assert.match(js, new RegExp(`^assets/index-${HASHED}\\.js$`));
  assert.equal(image, 'brand-mark.png');
  assert.equal(html, 'index.html');

  const document = dist.read('index.html').toString('utf8').replace(/>\s+</g, '><').trim();
  assert.equal(
    document,
    '<!doctype html><html lang="en"><head><meta charset="UTF-8" />' +
      '<meta name="viewport" content="width=device-width, initial-scale=1.0" />' +
      '<title>Ordano Desktop</title>' +
      `<script type="module" crossorigin src="/${js}"></script>` +
      `<link rel="stylesheet" crossorigin href="/${css}">` +
      '</head><body><div id="app"></div></body></html>',
  );

  assert.deepEqual(dist.read('brand-mark.png'), readFileSync(path.join(root, 'frontend/public/brand-mark.png')));

  const style = dist.read(css).toString('utf8');
  for (const name of ['bounce', 'spin', 'float', 'rise']) assert.match(style, new RegExp(`@keyframes ${name}\\{`));
  assert.match(style, /-webkit-backdrop-filter:blur\(18px\)/, 'WebKit builds that need the prefix keep it');

  const script = dist.read(js).toString('utf8');
  assert.doesNotMatch(script, /\bimport\b[\s({"'`]|sourceMappingURL/);
  const { markup, navigations } = runScript(script);
  assert.deepEqual(navigations, [`${settings.DEFAULT_APP_URL}/?od_desktop=1`]);
  assert.match(markup, new RegExp(`Connecting to ${new URL(settings.DEFAULT_APP_URL).hostname.replaceAll('.', '\\.')}<`));
});

test('settings from the environment win over the defaults, and file names follow the content', (t) => {
  const defaults = built(t);
  const other = built(t, { ORDANO_DEFAULT_APP_URL: 'https://app.example.test', ORDANO_HOSTED_DOMAIN: 'example.test' });
  const script = other.read(other.files.find((f) => f.endsWith('.js'))).toString('utf8');

  const fresh = runScript(script);
  assert.deepEqual(fresh.navigations, ['https://app.example.test/?od_desktop=1']);
  assert.match(fresh.markup, /Connecting to app\.example\.test</);
  const onOverride = runScript(script, { 'ordano-desktop-last-url': 'https://app.example.test/jobs' });
  assert.deepEqual(onOverride.navigations, ['https://app.example.test/jobs?od_desktop=1']);
  const onDefault = runScript(script, { 'ordano-desktop-last-url': `${settings.DEFAULT_APP_URL}/jobs` });
  assert.deepEqual(onDefault.navigations, ['https://app.example.test/?od_desktop=1']);

  const named = (files, ext) => files.find((f) => f.endsWith(ext));
  assert.notEqual(named(other.files, '.js'), named(defaults.files, '.js'), 'another script, another name');
  assert.equal(named(other.files, '.css'), named(defaults.files, '.css'), 'the same style sheet, the same name');
});

const badSettings = [
  ['ORDANO_DEFAULT_APP_URL', 'https://app.example.test/', /DEFAULT_APP_URL must be/],
  ['ORDANO_DEFAULT_APP_URL', 'https://app.example.test/app', /DEFAULT_APP_URL must be/],
  ['ORDANO_DEFAULT_APP_URL', 'app.example.test', /DEFAULT_APP_URL must be/],
  ['ORDANO_DEFAULT_APP_URL', '', /DEFAULT_APP_URL must be/],
  ['ORDANO_HOSTED_DOMAIN', 'example.test/', /HOSTED_DOMAIN must be/],
  ['ORDANO_HOSTED_DOMAIN', '', /HOSTED_DOMAIN must be/],
];

for (const [name, value, message] of badSettings) {
  test(`${name}=${JSON.stringify(value)} stops the build with a clear message`, (t) => {
    const result = build(t, { [name]: value });
    assert.notEqual(result.status, 0);
    assert.match(result.stderr, message);
  });
}
