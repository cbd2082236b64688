// The page-command round trip, page -> program -> page, over 1,000 calls, beside the same
// round trip of a bare WebKitGTK window whose UI process only echoes script messages; and the
// time until a 200 MB message is refused, from a granted and from a refused page, beside the
// time a bare window takes to hand the same message to its UI process. Runs alternate.
// Run: node bench/e2e/bridge.bench.js [runs]  (after scripts/test has built).
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildDir, launch, program, programEnv } from '../../tests/e2e/harness.js';
import { benchSession, median } from './session.js';
import { servePage } from './pages.js';

const runs = Number(process.argv[2] || 5);

// The measuring script, the same for both programs: `call()` is one round trip, `big(text)`
// sends one message of that text and settles when it is answered or refused.
const measure = `
async function roundtrips(call) {
  const samples = [];
  // The page's clock is coarse (it may tick in whole milliseconds): each sample is the mean of ten calls.
  for (let b = 0; b < 100; b++) {
    const t0 = performance.now();
    for (let i = 0; i < 10; i++) await call();
    samples.push((performance.now() - t0) / 10);
  }
  samples.sort((a, b) => a - b);
  return samples[50];
}
async function bigMessage(big, prefix = '') {
  const text = prefix + 'x'.repeat(200 * 1000 * 1000);
  text.indexOf('y');  // made whole before the clock starts
  const t0 = performance.now();
  try { await big(text); } catch (e) {}
  return performance.now() - t0;
}`;

// In the program: the page API's own call, and the raw request an attacker would send
// without the page API (no arguments to encode).
const ours = (what) => `<!doctype html><meta charset="utf-8"><body><script>${measure}
function raw(text) {
  return new Promise((resolve) => {
    document.addEventListener('ordano-bridge-reply', function on(e) {
      if (!String(e.detail).startsWith('777\\n')) return;
      document.removeEventListener('ordano-bridge-reply', on);
      resolve(String(e.detail));
    });
    document.dispatchEvent(new CustomEvent('ordano-bridge-request', { detail: text }));
  });
}
(async () => {
  const shell = window.__ORDANO_SHELL__;
  const result = ${what === 'roundtrip'
    ? `await roundtrips(() => shell.invoke('plugin:app|version', {}))`
    : what === 'big-invoke'
      ? `await bigMessage((text) => shell.invoke('plugin:event|emit', { event: 'bench://big', payload: text }))`
      : `await bigMessage(raw, '777\\n"plugin:event|emit"\\n')`};
  await fetch('/result', { method: 'POST', body: String(result) });
})();
</script></body>`;

const bare = (what) => `<!doctype html><meta charset="utf-8"><body><script>${measure}
(async () => {
  const echo = window.webkit.messageHandlers.echo;
  const result = ${what === 'roundtrip'
    ? `await roundtrips(() => echo.postMessage('{"cmd":"plugin:app|version","args":{}}'))`
    : `await bigMessage((text) => echo.postMessage(text))`};
  echo.postMessage('done:' + result);
})();
</script></body>`;

async function oursOnce(env, what, host = '127.0.0.1') {
  const page = await servePage(host, ours(what));
  const app = launch(program, [], { env: programEnv(env, page.origin) });
  try {
    return await Promise.race([page.result.then(Number), new Promise((_, no) => setTimeout(() => no(new Error(`${what}: no result`)), 120000))]);
  } finally {
    await app.stop();
    page.close();
  }
}

async function bareOnce(env, what) {
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'ordano-bare-')), 'page.html');
  writeFileSync(file, bare(what));
  const app = launch(path.join(buildDir, 'bare-message'), [file], { env });
  try {
    return Number(await app.line((l) => l !== '', 120000));
  } finally {
    await app.stop();
  }
}

const s = await benchSession();
const figures = { roundtrip: [], bareRoundtrip: [], bigRaw: [], bigRawRefused: [], bigInvoke: [], bareBig: [] };
try {
  for (let i = 0; i < runs; i++) {
    figures.roundtrip.push(await oursOnce(s.env, 'roundtrip'));
    figures.bareRoundtrip.push(await bareOnce(s.env, 'roundtrip'));
    figures.bigRaw.push(await oursOnce(s.env, 'big-raw'));
    figures.bigRawRefused.push(await oursOnce(s.env, 'big-raw', '127.0.0.2'));
    figures.bigInvoke.push(await oursOnce(s.env, 'big-invoke'));
    figures.bareBig.push(await bareOnce(s.env, 'big'));
  }
} finally {
  await s.close();
}
const show = (label, values, unit = 'ms') =>
  console.log(`${label}: median ${median(values).toFixed(3)} ${unit}, range ${Math.min(...values).toFixed(3)} to ${Math.max(...values).toFixed(3)} (${values.length} runs)`);
show('page command round trip, per call (median of 100 batches of 10; target < 1 ms)', figures.roundtrip);
show('  anchor: bare WebKitGTK script message round trip, per call', figures.bareRoundtrip);
show('200 MB message refused, granted page, raw request (target < 50 ms)', figures.bigRaw);
show('200 MB message refused, page on 127.0.0.2, raw request', figures.bigRawRefused);
show('200 MB message refused, granted page, through invoke (the page encodes its arguments first)', figures.bigInvoke);
show('  anchor: bare WebKitGTK window handing the 200 MB message to its UI process', figures.bareBig);
