// The pages of the benchmarks, served on 127.0.0.1 like the e2e fixture. The echo and reload
// pages run in the program (through its page API) and in a bare web view (through the bare
// echo handler), and post what they measured to /report.
import { createServer } from 'node:http';

const echoPage = `<!doctype html><meta charset="utf-8"><title>Echo</title><body><script>
  var sizes = [1024, 1 << 20, 10 << 20];
  // The page's clock is coarse (whole milliseconds), so small echoes are timed in batches.
  var rounds = { 1024: 20, 1048576: 9, 10485760: 9 };
  var batch = { 1024: 20, 1048576: 1, 10485760: 1 };
  // The program answers through an event to the page's own listener; the bare view's handler
  // answers the message itself. Both carry the payload to the native side and back.
  function echoer() {
    var shell = window.__ORDANO_SHELL__;
    if (!shell) return Promise.resolve(function (p) { return window.webkit.messageHandlers.bare.postMessage(p); });
    var waiting = null;
    return shell.event.listen('bench://echo', function (e) { var w = waiting; waiting = null; w(e.payload); }).then(function () {
      return function (p) {
        return new Promise(function (resolve, reject) { waiting = resolve; shell.event.emit('bench://echo', p).catch(reject); });
      };
    });
  }
  function text(n) {
    var chunk = 'Rota week 12: Ana 09:00-17:00, Ben 10:00-18:00; ';
    return chunk.repeat(Math.ceil(n / chunk.length)).slice(0, n);
  }
  async function run() {
    var echo = await echoer();
    var out = {};
    for (var s of sizes) {
      var payload = { text: text(s) };
      var times = [];
      for (var i = 0; i < rounds[s]; i++) {
        var t0 = performance.now();
        for (var k = 0; k < batch[s]; k++) {
          var back = await echo(payload);
          if (!back || back.text.length !== s) throw new Error('echo lost the payload at ' + s);
        }
        times.push((performance.now() - t0) / batch[s]);
      }
      times.sort(function (a, b) { return a - b; });
      out[s] = times[(times.length - 1) >> 1];
    }
    return out;
  }
  run().then(function (v) { return { ok: true, value: v }; }, function (e) { return { ok: false, error: String(e) }; })
    .then(function (r) { fetch('/report', { method: 'POST', body: JSON.stringify(Object.assign({ kind: 'echo' }, r)) }); });
</script></body>`;

// Reloads itself n times; the time per reload runs from one load event to the next. The
// first reload waits until the program's start-up has settled: the bare view loads this page
// as it starts, the program only after its splash page has handed over, and reloads that
// share the machine with the rest of a start-up are not what is compared.
const reloadPage = `<!doctype html><meta charset="utf-8"><title>Reload</title><body><p>Reload</p><script>
  addEventListener('load', function () {
    var n = Number(new URLSearchParams(location.search).get('n')) || 30;
    var settle = Number(new URLSearchParams(location.search).get('settle') || '3000');
    var done = Number(sessionStorage.getItem('done') || '-1') + 1;
    sessionStorage.setItem('done', String(done));
    if (done === 0) return setTimeout(function () { sessionStorage.setItem('t0', String(Date.now())); location.reload(); }, settle);
    if (done < n) return setTimeout(function () { location.reload(); }, 0);
    var ms = (Date.now() - Number(sessionStorage.getItem('t0'))) / n;
    fetch('/report', { method: 'POST', body: JSON.stringify({ kind: 'reload', ok: true, value: ms }) });
  });
</script></body>`;

// One page at / (or any address but /result), and the text the page posts to /result.
export async function servePage(host, html) {
  let resolveResult;
  const result = new Promise((r) => (resolveResult = r));
  const server = createServer((req, res) => {
    let body = '';
    req.on('data', (d) => (body += d));
    req.on('end', () => {
      if (req.url === '/result') {
        resolveResult(body);
        return res.end('ok');
      }
      res.setHeader('content-type', 'text/html; charset=utf-8');
      res.end(html);
    });
  });
  await new Promise((r) => server.listen(0, host, r));
  return { origin: `http://${host}:${server.address().port}`, result, close: () => server.close() };
}

export async function startBenchPages() {
  const reports = [];
  const waiters = [];
  const server = createServer((req, res) => {
    if (req.method === 'POST' && req.url === '/report') {
      let body = '';
      req.on('data', (d) => (body += d));
      req.on('end', () => {
        reports.push(JSON.parse(body));
        for (const w of waiters.splice(0)) w();
        res.end('ok');
      });
      return;
    }
    res.setHeader('content-type', 'text/html; charset=utf-8');
    res.setHeader('cache-control', 'no-store');
    res.end(req.url.startsWith('/reload') ? reloadPage : echoPage);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => server.close(),
    async report(kind, timeoutMs = 120000) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        const found = reports.find((r) => r.kind === kind);
        if (found) {
          reports.splice(reports.indexOf(found), 1);
          if (!found.ok) throw new Error(found.error);
          return found.value;
        }
        if (Date.now() > deadline) throw new Error(`no ${kind} report in time`);
        await new Promise((resolve) => {
          const timer = setTimeout(resolve, deadline - Date.now());
          waiters.push(() => {
            clearTimeout(timer);
            resolve();
          });
        });
      }
    },
  };
}
