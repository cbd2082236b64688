// What the program costs the machine once it runs: how many web processes serve its window
// after the splash page has handed over, and which renderer draws it where GL is software only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync, writeFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import { desktopSession, launch, mainWindow, program, programEnv, sleep, until } from './harness.js';
import { startFixture } from './fixture.js';
import { processTree } from './processes.js';

const webProcesses = (rootPid) =>
  processTree(rootPid).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces');
    } catch {
      return false;
    }
  });

// The GL libraries mapped into the program's own (window) process.
const glLibraries = (pid) =>
  [...new Set(readFileSync(`/proc/${pid}/maps`, 'utf8').split('\n').map((l) => l.split(/\s+/)[5]).filter((f) => f && /libGLX_mesa/.test(f)))];

const softwareGlOnly = () => {
  try {
    return !readdirSync('/dev/dri').some((n) => n.startsWith('renderD'));
  } catch {
    return true;
  }
};

// A default browser that notes the renderer variables it was started with.
function installEnvBrowser(env) {
  const log = path.join(env.HOME, 'browser-env.log');
  const script = path.join(env.HOME, 'env-browser');
  writeFileSync(script, `#!/bin/sh\nprintf 'GDK_DEBUG=%s GSK_RENDERER=%s\\n' "\${GDK_DEBUG-unset}" "\${GSK_RENDERER-unset}" >> '${log}'\n`, { mode: 0o755 });
  const apps = path.join(env.XDG_DATA_HOME, 'applications');
  mkdirSync(apps, { recursive: true });
  writeFileSync(path.join(apps, 'env-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Env Browser\nExec=${script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`);
  writeFileSync(path.join(env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=env-browser.desktop\nx-scheme-handler/https=env-browser.desktop\n');
  return () => (existsSync(log) ? readFileSync(log, 'utf8').trim().split('\n') : []);
}

test('after the hand-over to the hosted application one web process serves the window', async (t) => {
  const { env } = await desktopSession(t);
  const fixture = await startFixture(t);
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  await fixture.report((r) => r.kind === 'load');
  // WebKit starts a spare process shortly after a change of process; give it the time to.
  await sleep(3000);
  assert.equal(webProcesses(app.child.pid).length, 1, `web processes: ${webProcesses(app.child.pid)}`);
  assert.equal(fixture.reports.filter((r) => r.kind === 'load').length, 1, 'the hosted page loaded once');
});

test('where GL is software only the window draws without it, and the programs it starts inherit nothing of that', { skip: !softwareGlOnly() && 'this machine has a GPU render node' }, async (t) => {
  const { env } = await desktopSession(t);
  const opened = installEnvBrowser(env);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['blank-link'] });
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  t.after(() => app.stop());
  await mainWindow(env);
  await fixture.report((r) => r.kind === 'result' && r.action === 'blank-link');
  assert.deepEqual(glLibraries(app.child.pid), []);
  await until(() => opened().length > 0, 10000, 'the default browser started');
  assert.deepEqual(opened(), ['GDK_DEBUG=unset GSK_RENDERER=unset']);
  assert.doesNotMatch(app.stderr, /renderer/i);
});

test('a renderer the user chose is the one that draws, and stays in what the program starts', async (t) => {
  const { env } = await desktopSession(t);
  const opened = installEnvBrowser(env);
  const fixture = await startFixture(t, '127.0.0.1', { todo: ['blank-link'] });
  const app = launch(program, [], { env: { ...programEnv(env, fixture.origin), GSK_RENDERER: 'gl' } });
  t.after(() => app.stop());
  await mainWindow(env);
  await fixture.report((r) => r.kind === 'result' && r.action === 'blank-link');
  assert.equal(glLibraries(app.child.pid).length, 1, 'GTK draws with GL');
  await until(() => opened().length > 0, 10000, 'the default browser started');
  assert.deepEqual(opened(), ['GDK_DEBUG=unset GSK_RENDERER=gl']);
});
