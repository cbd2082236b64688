// The fixture "hosted application": a page on 127.0.0.1 that reports what it sees inside
// the desktop shell (its address, the page object, the marks, its size) back to the test.
import { createServer } from 'node:http';
import { cleanupOf, track } from './cleanup.js';
import { watchedList } from './waits.js';

const page = `<!doctype html>
<html><head><meta charset="utf-8"><title>Fixture</title></head>
<body><h1>Fixture hosted application</h1>
<script>
  function report(kind, data) {
    return fetch('/report', { method: 'POST', body: JSON.stringify(Object.assign({ kind: kind }, data)) });
  }
  window.__fixtureReport = report;
  var desk = window.__ORDANO_DESKTOP__;
  var fields = desk ? Object.keys(desk) : null;
  var copy = desk ? { platform: desk.platform, version: desk.version, appUrl: desk.appUrl,
                      deepLinkScheme: desk.deepLinkScheme, notify: typeof desk.notify } : null;
  var marker = null;
  try { marker = [sessionStorage.getItem('ordano-desktop-shell'), localStorage.getItem('ordano-desktop-shell')]; } catch (e) {}
  report('load', {
    href: location.href,
    fields: fields,
    desktop: copy,
    dataset: document.documentElement.dataset.ordanoDesktop || null,
    hasClass: document.documentElement.classList.contains('ordano-desktop'),
    marker: marker,
    inner: [window.innerWidth, window.innerHeight],
    historyLength: history.length,
    shell: typeof window.__ORDANO_SHELL__
  });
  window.addEventListener('resize', function () { report('resize', { inner: [window.innerWidth, window.innerHeight] }); });

  // What the test asked the page to do, once its listeners are in place.
  var actions = {
    'emit-echo': function () { return window.__ORDANO_SHELL__.event.emit('fixture://echo', { n: 1, text: 'é "q"' }); },
    'refused': function () { return window.__ORDANO_SHELL__.invoke('plugin:window|set_size', { width: 10, height: 10 }); },
    'notify': function () { return window.__ORDANO_DESKTOP__.notify('Shift ✓ started', 'Rota "B" at 09:00\\n'); },
    // Page -> program -> page, one call at a time. The page's clock is coarse (it may tick in
    // whole milliseconds), so each sample is the mean of a batch of ten calls.
    'roundtrip': async function () {
      var samples = [];
      for (var b = 0; b < 100; b++) {
        var t0 = performance.now();
        for (var i = 0; i < 10; i++) await window.__ORDANO_SHELL__.invoke('plugin:app|version', {});
        samples.push((performance.now() - t0) / 10);
      }
      samples.sort(function (a, b) { return a - b; });
      return { median: samples[50], p99: samples[99] };
    },
    // Every key the test names, called once with no arguments: how each one answered, and how long it took.
    'every-key': async function () {
      var keys = await (await fetch('/keys')).json();
      var answers = [];
      for (var k = 0; k < keys.length; k++) {
        var t0 = performance.now();
        var answer;
        try {
          await window.__ORDANO_SHELL__.invoke(keys[k], {});
          answer = { key: keys[k], ok: true };
        } catch (e) {
          answer = { key: keys[k], ok: false, error: String(e) };
        }
        answer.ms = performance.now() - t0;
        answers.push(answer);
      }
      return answers;
    },
    // A menu of the page's own, made the application menu: Page > Settings (nav_settings),
    // also on Ctrl+Shift+E.
    'page-menu': async function () {
      var shell = window.__ORDANO_SHELL__;
      var item = await shell.invoke('plugin:menu|new', { kind: 'MenuItem', options: { id: 'nav_settings', text: 'Settings', accelerator: 'CmdOrCtrl+Shift+E' } });
      var sub = await shell.invoke('plugin:menu|new', { kind: 'Submenu', options: { text: 'Page', items: [item.rid] } });
      var menu = await shell.invoke('plugin:menu|new', { kind: 'Menu', options: { items: [sub.rid] } });
      return shell.invoke('plugin:menu|set_as_app_menu', { rid: menu.rid });
    },
    // The same item one submenu further down: Page > More > Settings (nav_settings).
    'nested-page-menu': async function () {
      var shell = window.__ORDANO_SHELL__;
      var make = function (kind, options) { return shell.invoke('plugin:menu|new', { kind: kind, options: options }); };
      var item = await make('MenuItem', { id: 'nav_settings', text: 'Settings' });
      var more = await make('Submenu', { text: 'More', items: [item.rid] });
      var page = await make('Submenu', { text: 'Page', items: [more.rid] });
      var menu = await make('Menu', { items: [page.rid] });
      return shell.invoke('plugin:menu|set_as_app_menu', { rid: menu.rid });
    },
    // A link for a new window, clicked: the program hands it to the default browser.
    'blank-link': function () {
      var a = document.createElement('a');
      a.href = 'https://example.test/rota?week=2';
      a.target = '_blank';
      a.textContent = 'open';
      document.body.appendChild(a);
      a.click();
      return location.href;
    },
    // Editing keys: what the page's keydown sees, then what the web view's own editing does.
    // Once the selection is copied the field to paste into takes the focus; after F2 the page
    // cancels Ctrl+V.
    'keys': function () {
      var src = document.createElement('input');
      src.id = 'src';
      src.value = 'copy me';
      var dst = document.createElement('textarea');
      dst.id = 'dst';
      document.body.append(src, dst);
      var guard = false;
      document.addEventListener('keydown', function (e) {
        if (e.key === 'Control' || e.key === 'Shift') return;
        if (e.key === 'F2') guard = true;
        if (guard && e.ctrlKey && e.key === 'v') e.preventDefault();
        report('key', { key: e.key, ctrl: e.ctrlKey, shift: e.shiftKey, on: document.activeElement.id,
                        prevented: e.defaultPrevented });
      });
      dst.addEventListener('input', function () { report('input', { value: dst.value }); });
      document.addEventListener('copy', function () {
        report('copy', { selected: String(window.getSelection()) || src.value.slice(src.selectionStart, src.selectionEnd) });
        setTimeout(function () { dst.focus(); }, 0);
      });
      src.focus();
      src.select();
      return null;
    },
    'raw-post': function () {
      return window.webkit.messageHandlers.ordano.postMessage(JSON.stringify({ cmd: 'plugin:event|emit', args: { event: 'fixture://echo' } }));
    },
  };
  async function act(name) {
    try {
      var value = await actions[name]();
      await report('result', { action: name, ok: true, value: value === undefined ? null : value });
    } catch (e) {
      await report('result', { action: name, ok: false, error: String(e && e.message !== undefined ? e.message : e) });
    }
  }
  async function start() {
    var shell = window.__ORDANO_SHELL__;
    if (shell) {
      try {
        for (const name of ['ordano://navigate', 'ordano://logout', 'fixture://echo']) {
          // A beacon outlives the page, so an event that comes just before a navigation is still told.
          await shell.event.listen(name, function (e) {
            navigator.sendBeacon('/report', JSON.stringify({ kind: 'event', event: e.event, payload: e.payload, href: location.href }));
          });
        }
        await report('listening', {});
      } catch (e) {
        await report('listen-refused', { error: String(e && e.message !== undefined ? e.message : e) });
      }
    }
    var todo = await (await fetch('/todo')).json();
    for (const name of todo) await act(name);
    for (const src of (await (await fetch('/frames')).json())) {
      var frame = document.createElement('iframe');
      frame.src = src;
      document.body.appendChild(frame);
    }
  }
  start();
</script></body></html>`;

// slow: { path: ms } answers the page at that path (query aside) only after ms.
export async function startFixture(t, host = '127.0.0.1', { todo = [], frames = [], keys = [], slow = {} } = {}) {
  const box = reporter();
  const server = createServer((req, res) => {
    if (req.method === 'POST' && req.url === '/report') {
      let body = '';
      req.on('data', (d) => (body += d));
      req.on('end', () => {
        try {
          box.push(JSON.parse(body));
        } catch {
          box.push({ kind: 'unreadable', body });
        }
        res.end('ok');
      });
      return;
    }
    const lists = { '/todo': todo, '/frames': frames, '/keys': keys };
    if (lists[req.url]) {
      res.setHeader('content-type', 'application/json');
      res.end(JSON.stringify(lists[req.url]));
      return;
    }
    res.setHeader('content-type', 'text/html; charset=utf-8');
    const wait = slow[req.url.split('?')[0]];
    if (wait) setTimeout(() => res.end(page), wait);
    else res.end(page);
  });
  // A keep-alive connection of the program would hold the server open: close them too.
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, host, resolve);
  });
  const origin = `http://${host}:${server.address().port}`;
  track(cleanupOf(t), `close the fixture server on ${origin}`, () => closeServer(server, sockets), 5000);
  return { origin, reports: box.reports, report: box.report };
}

// Reports the pages post, and a wait for the first one (from the start) that passes a test.
// A server on `host` for one test: `handle` gets each request with its whole body.
export function serve(t, host, handle) {
  const server = createServer((req, res) => {
    let body = '';
    req.on('data', (d) => (body += d));
    req.on('end', () => handle(req, res, body));
  });
  return new Promise((resolve) => server.listen(0, host, () => {
    t.after(() => server.close());
    resolve(`http://${host}:${server.address().port}`);
  }));
}

export function reporter() {
  const list = watchedList();
  return {
    reports: list.items,
    push: list.push,
    report: (test, timeoutMs = 20000) =>
      list.first(test, timeoutMs, () => `got ${JSON.stringify(list.items)}`, { late: 'no such report in time' }),
  };
}

function closeServer(server, sockets) {
  return new Promise((resolve, reject) => {
    server.close((error) => (error ? reject(error) : resolve()));
    for (const socket of sockets) socket.destroy();
  });
}
