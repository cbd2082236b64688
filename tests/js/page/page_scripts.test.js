// The page-side scripts as they ship: the shell's page API and the facilities' page
// functions in a DOM, and the initialisation script of window "main" in a bare window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { JSDOM } from 'jsdom';

const root = path.resolve(import.meta.dirname, '../../..');
// The product's names, as the application hands them to the shell, filled in the way the
// shell does when it builds the scripts.
const productNames = readFileSync(path.join(root, 'src/context/application_context.cpp'), 'utf8');
const productName = (field) => new RegExp(`names\\.${field} = "([^"]*)";`).exec(productNames)[1];
const placeholders = {
  __PAGE_API__: productName('page_api'),
  __BRIDGE_EVENTS__: productName('bridge_events'),
  __MESSAGE_HANDLER__: productName('message_handler'),
  // The bridge's bounds, as the shell fills them in.
  __MAX_MESSAGE_CHARS__: '134217728',
  __MAX_COMMAND_CHARS__: '256',
};
const withNames = (text) => Object.entries(placeholders).reduce((t, [from, to]) => t.replaceAll(from, to), text);
const bundle = (name) => withNames(readFileSync(path.join(root, 'src/shell/page', name), 'utf8'));
const bundles = ['page_api.js', 'deep_link.js', 'notification.js', 'opener.js'].map(bundle);

// The template as the program carries it, with a start URL inserted the way it does.
const template = /INIT_SCRIPT_TEMPLATE = R"js\(([\s\S]*?)\)js";/.exec(
  readFileSync(path.join(root, 'src/app/init_script.cpp'), 'utf8'),
)[1];
const initScript = (appUrl) => template.replace('__ORDANO_APP_URL__', JSON.stringify(appUrl));

// The bridge's own script as the program injects it.
const bridgeWorld = bundle('bridge_world.js');

// A page with the bundles installed; `answer` plays the shell's side of every message. The
// bridge's script runs in the same window here (the program gives it a world of its own), and
// the document's key is the one the shell hands over once the document has committed.
function page(answer = () => ({ ok: null }), html = '<!doctype html><body></body>') {
  const dom = new JSDOM(html, { runScripts: 'outside-only', url: 'https://app.ordano.app/' });
  const sent = [];
  dom.window.webkit = {
    messageHandlers: {
      ordano: {
        postMessage(message) {
          const copy = { cmd: message.cmd, args: JSON.parse(message.args), key: message.key };
          sent.push(copy);
          return Promise.resolve(JSON.stringify(answer(copy)));
        },
      },
    },
  };
  dom.window.eval(bridgeWorld);
  dom.window.eval("globalThis.__bridgeKey = 'document-key'; globalThis.__bridgeKeyCame();");
  for (const b of bundles) dom.window.eval(b);
  return { window: dom.window, sent };
}

test('invoke sends the command, its arguments and the document\'s key, and settles with the reply', async () => {
  const { window, sent } = page((m) => (m.cmd === 'plugin:app|version' ? { ok: '0.1.0' } : { error: 'Command x not allowed by ACL' }));
  assert.equal(await window.__ORDANO_SHELL__.invoke('plugin:app|version', { a: 1 }), '0.1.0');
  assert.deepEqual(sent[0], { cmd: 'plugin:app|version', args: { a: 1 }, key: 'document-key' });
  await assert.rejects(window.__ORDANO_SHELL__.invoke('plugin:window|set_size'), (e) => e === 'Command x not allowed by ACL');
});

test('requests made before the document has its key wait for it, and then carry it', async () => {
  const dom = new JSDOM('<body></body>', { runScripts: 'outside-only' });
  const sent = [];
  dom.window.webkit = { messageHandlers: { ordano: { postMessage: (m) => (sent.push(m.key), Promise.resolve('{"ok":1}')) } } };
  for (const b of bundles) dom.window.eval(b);  // the page API before the bridge's script, as may happen
  dom.window.eval(bridgeWorld);
  const answer = dom.window.__ORDANO_SHELL__.invoke('plugin:app|version', {});
  assert.deepEqual(sent, [], 'nothing goes out without the key');
  dom.window.eval("globalThis.__bridgeKey = 'k2'; globalThis.__bridgeKeyCame();");
  assert.equal(await answer, 1);
  assert.deepEqual(sent, ['k2']);
});

test('a request above the bound is refused in the page and never sent', async () => {
  const { window, sent } = page();
  const reply = new Promise((resolve) => window.document.addEventListener('ordano-bridge-reply', (e) => resolve(e.detail)));
  const detail = '5\n"plugin:event|emit"\n' + 'x'.repeat(134217728);
  window.document.dispatchEvent(new window.CustomEvent('ordano-bridge-request', { detail }));
  assert.equal(await reply, '5\n' + JSON.stringify({ error: `a page command's message is ${detail.length} characters; at most 134217728 are taken` }));
  assert.deepEqual(sent, []);
});

test('invoke without the shell rejects instead of hanging', async () => {
  const dom = new JSDOM('<body></body>', { runScripts: 'outside-only' });
  for (const b of bundles) dom.window.eval(b);
  await assert.rejects(dom.window.__ORDANO_SHELL__.invoke('plugin:app|version'), /cannot be reached/);
});

test('listen registers a callback that the shell runs with the event', async () => {
  const { window, sent } = page((m) => ({ ok: m.cmd === 'plugin:event|listen' ? 41 : null }));
  const heard = [];
  const unlisten = await window.__ORDANO_SHELL__.event.listen('ordano://navigate', (e) => heard.push(e));
  const handler = sent[0].args.handler;
  assert.deepEqual(sent[0].args, { event: 'ordano://navigate', target: { kind: 'Any' }, handler });
  window.__ORDANO_SHELL__.runCallback(handler, { event: 'ordano://navigate', id: 41, payload: { page: 'rota', path: null } });
  assert.deepEqual(heard, [{ event: 'ordano://navigate', id: 41, payload: { page: 'rota', path: null } }]);
  await unlisten();
  assert.deepEqual(sent[1].args, { event: 'ordano://navigate', eventId: 41 });
  window.__ORDANO_SHELL__.runCallback(handler, { payload: 1 });
  assert.equal(heard.length, 1, 'an unlistened handler is gone');
});

const clicks = [
  { name: 'a _blank web link opens in the browser', html: '<a target="_blank" href="https://x.test/a">x</a>', opens: 'https://x.test/a' },
  { name: 'a plain link stays in the page', html: '<a href="https://x.test/a">x</a>', opens: null },
  { name: 'Ctrl makes any web link external', html: '<a href="http://x.test/">x</a>', init: { ctrlKey: true }, opens: 'http://x.test/' },
  { name: 'Shift too', html: '<a href="mailto:a@b.test">x</a>', init: { shiftKey: true }, opens: 'mailto:a@b.test' },
  { name: 'Meta leaves the click alone', html: '<a target="_blank" href="https://x.test/">x</a>', init: { metaKey: true }, opens: null },
  { name: 'Alt leaves the click alone', html: '<a target="_blank" href="https://x.test/">x</a>', init: { altKey: true }, opens: null },
  { name: 'another button leaves it alone', html: '<a target="_blank" href="https://x.test/">x</a>', init: { button: 1 }, opens: null },
  { name: 'a file link is not opened', html: '<a target="_blank" href="file:///etc/passwd">x</a>', opens: null },
  { name: 'tel links are', html: '<a target="_blank" href="tel:+441234">x</a>', opens: 'tel:+441234' },
  { name: 'the base target counts', html: '<base target="_blank"><a href="https://x.test/b">x</a>', opens: 'https://x.test/b' },
  { name: 'an own target beats the base', html: '<base target="_blank"><a target="_self" href="https://x.test/b">x</a>', opens: null },
  { name: 'the nearest anchor of a nested element', html: '<a target="_blank" href="https://x.test/n"><span id="hit">x</span></a>', opens: 'https://x.test/n' },
  { name: 'a cancelled click is left alone', html: '<a target="_blank" href="https://x.test/">x</a>', cancel: true, opens: null },
];

for (const c of clicks) {
  test(`link routing: ${c.name}`, () => {
    const { window, sent } = page(undefined, `<!doctype html><head></head><body>${c.html}</body>`);
    const target = window.document.getElementById('hit') || window.document.querySelector('a');
    if (c.cancel) target.addEventListener('click', (e) => e.preventDefault());
    const event = new window.MouseEvent('click', { bubbles: true, cancelable: true, composed: true, button: 0, ...c.init });
    const notCancelled = target.dispatchEvent(event);
    const opened = sent.filter((m) => m.cmd === 'plugin:opener|open_url').map((m) => m.args.url);
    assert.deepEqual(opened, c.opens ? [c.opens] : []);
    if (c.opens) assert.equal(notCancelled, false, 'the page does not follow the link itself');
  });
}

test('the page Notification raises desktop notifications and reports the permission', async () => {
  const { window, sent } = page((m) => ({ ok: m.cmd === 'plugin:notification|request_permission' ? 'prompt' : null }));
  assert.equal(window.Notification.permission, 'default');
  await Promise.resolve();
  assert.equal(window.Notification.permission, 'granted', 'granted without asking, right after the script');
  assert.throws(() => {
    window.Notification.permission = 'denied';
  }, /Readonly property/);
  new window.Notification('Shift started', { body: 'Rota B' });
  assert.deepEqual(sent[0], { cmd: 'plugin:notification|notify', args: { options: { body: 'Rota B', title: 'Shift started' } }, key: 'document-key' });
  assert.equal(await window.Notification.requestPermission(), 'prompt');
  assert.equal(window.Notification.permission, 'default', '"prompt" shows as "default"');
});

// A bare window for the initialisation script: only what it touches.
function bareWindow({ storage = true, documentElement = true, platform = 'Linux x86_64', userAgent = 'X11; Linux' } = {}) {
  const written = [];
  const store = (name) => ({
    setItem(k, v) {
      if (!storage) throw new Error('SecurityError');
      written.push([name, k, v]);
    },
  });
  const classes = [];
  const window = {
    navigator: { platform, userAgent },
    sessionStorage: store('session'),
    localStorage: store('local'),
    document: { documentElement: documentElement ? { dataset: {}, classList: { add: (c) => classes.push(c) } } : null },
  };
  window.window = window;
  return { window, written, classes };
}

test('the initialisation script defines the page object, the marks and notify, in order', () => {
  const { window, written, classes } = bareWindow();
  vm.runInNewContext(initScript('https://x.test/"q"\\\n'), window);
  const desk = window.__ORDANO_DESKTOP__;
  assert.deepEqual(Object.keys(desk), ['platform', 'version', 'appUrl', 'deepLinkScheme', 'notify']);
  assert.equal(desk.platform, 'windows');
  assert.equal(desk.version, '0.1.0');
  assert.equal(desk.appUrl, 'https://x.test/"q"\\\n');
  assert.equal(desk.deepLinkScheme, 'ordano');
  assert.deepEqual(written, [['session', 'ordano-desktop-shell', '1'], ['local', 'ordano-desktop-shell', '1']]);
  assert.equal(window.document.documentElement.dataset.ordanoDesktop, '1');
  assert.deepEqual(classes, ['ordano-desktop']);
});

test('the platform test looks for "mac" in the platform and "Mac" in the user agent', () => {
  for (const [platform, userAgent, want] of [['MacIntel', '', 'macos'], ['', 'Mozilla (Macintosh)', 'macos'], ['', 'macintosh', 'windows'], ['Win32', 'Windows NT', 'windows']]) {
    const { window } = bareWindow({ platform, userAgent });
    vm.runInNewContext(initScript(''), window);
    assert.equal(window.__ORDANO_DESKTOP__.platform, want, `${platform} / ${userAgent}`);
  }
});

test('with storage blocked everything but the marker is still set', () => {
  const { window, written, classes } = bareWindow({ storage: false });
  vm.runInNewContext(initScript('u'), window);
  assert.equal(written.length, 0);
  assert.equal(window.__ORDANO_DESKTOP__.appUrl, 'u');
  assert.deepEqual(classes, ['ordano-desktop']);
  assert.equal(typeof window.__ORDANO_DESKTOP__.notify, 'function');
});

test('without a document element the script stops before the class and notify', () => {
  const { window, written } = bareWindow({ documentElement: false });
  vm.runInNewContext(initScript('u'), window);
  assert.equal(window.__ORDANO_DESKTOP__.appUrl, 'u');
  assert.equal(written.length, 2);
  assert.equal(window.__ORDANO_DESKTOP__.notify, undefined);
});

test('notify prefers the notification function, then invoke, and otherwise returns nothing', () => {
  const calls = [];
  const cases = [
    [{ notification: { show: (o) => (calls.push(['show', o]), 'shown') }, invoke: () => 'invoked' }, 'shown'],
    [{ invoke: (cmd, args) => (calls.push([cmd, args]), 'invoked') }, 'invoked'],
    [undefined, undefined],
    [{ notification: { show: () => { throw new Error('boom'); } } }, undefined],
  ];
  for (const [api, want] of cases) {
    const { window } = bareWindow();
    vm.runInNewContext(initScript('u'), window);
    window.__ORDANO_SHELL__ = api;
    assert.equal(window.__ORDANO_DESKTOP__.notify('T', 'B'), want);
  }
  // The objects come from the script's own realm: compare their JSON, key order included.
  assert.equal(JSON.stringify(calls), JSON.stringify([['show', { title: 'T', body: 'B' }], ['plugin:notification|notify', { title: 'T', body: 'B' }]]));
});
