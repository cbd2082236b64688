// How long the largest page menus that the shell accepts (submenus three deep, 25 entries in
// a submenu, 8 submenus and 75 entries in all) take to become the application menu, timed in the page around
// set_as_app_menu, beside a menu of one item, in the same program. Three shapes: one chain of
// full submenus, as many submenus three deep as fit, and a bar of as many full submenus as
// fit; each installed ten times in a row.
// Every item carries an accelerator, as a page's menu may: when those were application
// accelerators, replacing one such menu by another did not end within minutes.
// Run: node bench/e2e/page_menu.bench.js [runs]  (after scripts/test has built).
import { launch, program, programEnv } from '../../tests/e2e/harness.js';
import { benchSession, median } from './session.js';
import { servePage } from './pages.js';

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
  // 1 + 25 + 25 + 24 entries.
  const chain = await make('Menu', { items: [await submenu(24, [await submenu(24, [await submenu(24)])])] });
  // 1 + 7 submenus, of 9 items each, within one: 8 submenus, 1 + 7 * 10 entries.
  const deep = [];
  for (let i = 0; i < 7; i++) deep.push(await submenu(9));
  const many = await make('Menu', { items: [await submenu(0, deep)] });
  // 8 submenus on the bar, of 8 items each (the last of 11): 8 + 7 * 8 + 11 entries.
  const bar = [];
  for (let i = 0; i < 8; i++) bar.push(await submenu(i === 7 ? 11 : 8));
  const wide = await make('Menu', { items: bar });
  const result = {
    small: await install(small.rid),
    chain: await install(chain.rid),
    many: await install(many.rid),
    wide: await install(wide.rid),
  };
  await fetch('/result', { method: 'POST', body: JSON.stringify(result) });
})().catch((e) => fetch('/result', { method: 'POST', body: JSON.stringify({ error: String(e) }) }));
</script></body>`;

async function once(env) {
  const served = await servePage('127.0.0.1', page);
  const app = launch(program, [], { env: programEnv(env, served.origin) });
  try {
    const r = JSON.parse(await served.result);
    if (r.error) throw new Error(r.error);
    return r;
  } finally {
    await app.stop();
    served.close();
  }
}

const s = await benchSession();
const small = [];
const chain = [];
const many = [];
const wide = [];
try {
  for (let i = 0; i < runs; i++) {
    const r = await once(s.env);
    small.push(r.small);
    chain.push(r.chain);
    many.push(r.many);
    wide.push(r.wide);
  }
} finally {
  await s.close();
}
const show = (label, values) =>
  console.log(`${label}: median ${median(values).toFixed(2)} ms, range ${Math.min(...values).toFixed(2)} to ${Math.max(...values).toFixed(2)} (${values.length} runs)`);
show('page menu of 75 entries, a chain of three full submenus, made the application menu, per call', chain);
show('page menu of 8 submenus, 7 of them within one, made the application menu, per call (shown after the chain)', many);
show('page menu of 8 submenus on the bar and 75 entries, made the application menu, per call (shown after the above)', wide);
show('  anchor: a page menu of one item, the same call in the same program', small);
