// How long the largest page menus that the shell accepts (submenus three deep, 50 entries in
// a submenu, 16 submenus and 150 entries in all) take to become the application menu, timed in the page around
// set_as_app_menu, beside a menu of one item, in the same program. Two shapes: one chain of
// full submenus, and as many submenus three deep as fit; each installed ten times in a row.
// Every item carries an accelerator, as a page's menu may: when those were application
// accelerators, replacing one such menu by another did not end within minutes.
// Run: node bench/e2e/page_menu.bench.js [runs]  (after scripts/test has built).
import { createServer } from 'node:http';
import { launch, program, programEnv } from '../../tests/e2e/harness.js';
import { benchSession, median } from './session.js';

const runs = Number(process.argv[2] || 5);

const page = `<!doctype html><meta charset="utf-8"><body><script>
(async () => {
  const shell = window.__ORDANO_SHELL__;
  const make = (kind, options) => shell.invoke('plugin:menu|new', { kind, options });
  async function install(rid) {
    const t0 = performance.now();
    for (let i = 0; i < 10; i++) await shell.invoke('plugin:menu|set_as_app_menu', { rid });
    return (performance.now() - t0) / 10;
  }
  // One item.
  const one = await make('MenuItem', { text: 'One' });
  const small = await make('Menu', { items: [(await make('Submenu', { text: 'S', items: [one.rid] })).rid] });
  // A submenu holding that many items and then the submenus given.
  let n = 0;
  async function submenu(items, subs = []) {
    const rids = [];
    for (let i = 0; i < items; i++, n++)
      rids.push((await make('MenuItem', { id: 'nav_' + n, text: 'Item ' + n, accelerator: 'CmdOrCtrl+Alt+F' + (n % 12 + 1) })).rid);
    for (const sub of subs) rids.push(sub);
    return (await make('Submenu', { text: 'Menu ' + n, items: rids })).rid;
  }
  // 1 + 50 + 50 + 49 entries.
  const chain = await make('Menu', { items: [await submenu(49, [await submenu(49, [await submenu(49)])])] });
  // 1 + 7 submenus, each holding one submenu of 15 items: 15 submenus, 1 + 7 * 17 entries.
  const deep = [];
  for (let i = 0; i < 7; i++) deep.push(await submenu(0, [await submenu(15)]));
  const many = await make('Menu', { items: [await submenu(0, deep)] });
  const result = { small: await install(small.rid), chain: await install(chain.rid), many: await install(many.rid) };
  await fetch('/result', { method: 'POST', body: JSON.stringify(result) });
})().catch((e) => fetch('/result', { method: 'POST', body: JSON.stringify({ error: String(e) }) }));
</script></body>`;

async function once(env) {
  let done;
  const result = new Promise((r) => (done = r));
  const server = createServer((req, res) => {
    let body = '';
    req.on('data', (d) => (body += d));
    req.on('end', () => {
      if (req.url === '/result') {
        done(JSON.parse(body));
        return res.end('ok');
      }
      res.setHeader('content-type', 'text/html; charset=utf-8');
      res.end(page);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const app = launch(program, [], { env: programEnv(env, `http://127.0.0.1:${server.address().port}`) });
  try {
    const r = await result;
    if (r.error) throw new Error(r.error);
    return r;
  } finally {
    await app.stop();
    server.close();
  }
}

const s = await benchSession();
const small = [];
const chain = [];
const many = [];
try {
  for (let i = 0; i < runs; i++) {
    const r = await once(s.env);
    small.push(r.small);
    chain.push(r.chain);
    many.push(r.many);
  }
} finally {
  s.close();
}
const show = (label, values) =>
  console.log(`${label}: median ${median(values).toFixed(2)} ms, range ${Math.min(...values).toFixed(2)} to ${Math.max(...values).toFixed(2)} (${values.length} runs)`);
show('page menu of 150 entries, a chain of three full submenus, made the application menu, per call', chain);
show('page menu of 15 submenus, 7 of them three deep, made the application menu, per call (shown after the chain)', many);
show('  anchor: a page menu of one item, the same call in the same program', small);
