// The real program under test: a private X server, a private session bus, isolated XDG
// folders, and child processes whose output is read line by line.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, chmodSync, writeFileSync, readFileSync, existsSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';
import { checkFirst, cleanupOf, track, trackCurrent } from './cleanup.js';
import { descendants } from './processes.js';
import { sleep, until, watchedList, within } from './waits.js';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = path.resolve(repoRoot, process.env.ORDANO_BUILD_DIR || 'build');
export const program = path.join(buildDir, 'ordano-desktop');

// Children still running, ended by force if the file's process exits before their stop, or
// is stopped itself: they lead groups of their own, so no signal to the runner reaches them.
const live = new Set();
const endAll = () => {
  for (const child of live) signalGroup(child, 'SIGKILL');
};
process.on('exit', endAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    endAll();
    process.kill(process.pid, signal);
  });
}

// Each child leads a process group of its own, so that its stop also reaches what it started
// (the bus's services, the program's helper processes).
function signalGroup(child, signal) {
  try {
    process.kill(-child.pid, signal);
  } catch {
    // The group has ended.
  }
}

function spawnTracked(command, args, { env, cwd }) {
  const child = spawn(command, args, { env, cwd, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  let failed = null;
  const ended = new Promise((resolve) => {
    child.on('error', (error) => {
      failed = error;
      live.delete(child);
      resolve({ code: null, signal: null, error: error.message });
    });
    child.on('exit', (code, signal) => {
      live.delete(child);
      resolve({ code, signal });
    });
  });
  if (child.pid !== undefined) live.add(child);
  return { child, ended, failed: () => failed };
}

const isRunning = (child) => child.pid !== undefined && child.exitCode === null && child.signalCode === null;

// A running child: its lines of standard output, its standard error, its end. Inside a test
// that has a desktop session its stop is on the test's clean-up list.
export function launch(command, args, { env, cwd } = {}) {
  const { child, ended, failed } = spawnTracked(command, args, { env, cwd });
  const lines = watchedList();
  let stderr = '';
  let exit = null;
  createInterface({ input: child.stdout }).on('line', (line) => lines.push(line));
  child.stderr.on('data', (d) => {
    stderr += d;
  });
  ended.then((end) => {
    exit = end;
    lines.wake();
  });
  const name = path.basename(command);
  const handle = {
    child,
    lines: lines.items,
    get stderr() {
      return stderr;
    },
    ended,
    // Resolves with the first line (from the start) that passes the test.
    line(test, timeoutMs = 15000) {
      return lines.first(
        test,
        timeoutMs,
        () => `${name} wrote:\n${lines.items.join('\n')}\nstderr:\n${stderr}`,
        { gaveUp: () => (exit === null ? null : `${name} ended (${failed()?.message ?? JSON.stringify(exit)}) before such a line`) },
      );
    },
    // SIGTERM, then SIGKILL if the child is still there after graceMs; what it started in
    // its group goes with it.
    stop(graceMs = 3000) {
      if (isRunning(child)) {
        signalGroup(child, 'SIGTERM');
        const timer = setTimeout(() => signalGroup(child, 'SIGKILL'), graceMs);
        ended.then(() => {
          clearTimeout(timer);
          signalGroup(child, 'SIGKILL');
        });
      }
      return ended;
    },
  };
  trackCurrent(`stop ${name} (pid ${child.pid})`, () => handle.stop(), 10000);
  return handle;
}

export { sleep, until, within };

// Runs a command to its end (at most timeoutMs); resolves with its output.
export function run(command, args, { env, timeoutMs = 20000 } = {}) {
  const { child, ended } = spawnTracked(command, args, { env });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (d) => (stdout += d));
  child.stderr.on('data', (d) => (stderr += d));
  return within(ended, timeoutMs, `${command} ${args.join(' ')}`)
    .then((end) => {
      if (end.error) throw new Error(`${command}: ${end.error}`);
      return { code: end.code, stdout, stderr };
    })
    .catch((e) => {
      if (isRunning(child)) signalGroup(child, 'SIGKILL');
      throw new Error(`${e.message}\nstdout:\n${stdout}\nstderr:\n${stderr}`);
    });
}

// Screenshots go to the test output folder, kept for people to look at.
export const outputDir = path.join(buildDir, 'e2e-output');

export async function screenshot(env, name) {
  mkdirSync(outputDir, { recursive: true });
  const file = path.join(outputDir, name + '.png');
  const shot = await run('import', ['-window', 'root', file], { env });
  if (shot.code !== 0) throw new Error('screenshot failed: ' + shot.stderr);
  return file;
}

// The X window of window "main", once it is mapped.
export async function mainWindow(env, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (let left = timeoutMs; left > 0; left = deadline - Date.now()) {
    const found = await run('xdotool', ['search', '--onlyvisible', '--name', '^Ordano$'], {
      env,
      timeoutMs: Math.max(left, 1000),
    });
    const id = found.stdout.trim().split('\n')[0];
    if (found.code === 0 && id) return id;
    await sleep(100);
  }
  throw new Error(`window "main" did not appear within ${timeoutMs} ms`);
}

export async function geometry(env, windowId) {
  const out = (await run('xdotool', ['getwindowgeometry', '--shell', windowId], { env })).stdout;
  const value = (k) => Number(new RegExp(`^${k}=(-?\\d+)`, 'm').exec(out)[1]);
  return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') };
}

// A default handler of the given schemes that only notes what it is asked to open, one a
// line; opened() lists them. Each handler adds its schemes to the user's defaults.
export function installFakeHandler(env, name, schemes) {
  const log = path.join(env.HOME, `${name}.log`);
  const script = path.join(env.HOME, `fake-${name}`);
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`, { mode: 0o755 });
  const apps = path.join(env.XDG_DATA_HOME, 'applications');
  mkdirSync(apps, { recursive: true });
  const types = schemes.map((s) => `x-scheme-handler/${s}`);
  writeFileSync(path.join(apps, `fake-${name}.desktop`),
    `[Desktop Entry]\nType=Application\nName=Fake ${name}\nExec=${script} %u\nMimeType=${types.join(';')};\n`);
  const defaults = path.join(env.XDG_CONFIG_HOME, 'mimeapps.list');
  const header = '[Default Applications]\n';
  let text = existsSync(defaults) ? readFileSync(defaults, 'utf8') : '';
  if (!text.includes(header)) text = header + text;
  const at = text.indexOf(header) + header.length;
  writeFileSync(defaults, text.slice(0, at) + types.map((t) => `${t}=fake-${name}.desktop\n`).join('') + text.slice(at));
  return () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter((l) => l !== '') : []);
}

// A default web browser that only notes the addresses it is asked to open.
export function installFakeBrowser(env) {
  return { opened: installFakeHandler(env, 'browser', ['http', 'https']) };
}

// Keys typed into window "main" once it has the keyboard focus.
export async function typeKeys(env, windowId, ...keys) {
  const focus = await run('xdotool', ['windowfocus', '--sync', windowId], { env, timeoutMs: 10000 });
  if (focus.code !== 0) throw new Error(`window ${windowId} did not take the focus: ${focus.stderr}`);
  for (const key of keys) await run('xdotool', ['key', '--clearmodifiers', key], { env });
}

// Program environment for the hosted application on the fixture's origin.
export function programEnv(env, origin) {
  return { ...env, ORDANO_DESKTOP_URL: origin + '/', ORDANO_DESKTOP_ORIGIN: origin };
}

// The test's own session bus: its configuration activates nothing, so no desktop service
// starts behind the test's back (with whatever HOME the bus was started with). A test that
// needs a service names it: { 'org.example.Name': '/path/to/program' }.
export const sessionBusConfig = path.join(repoRoot, 'tests/e2e/session-bus.conf');

function busConfig(home, services) {
  const names = Object.keys(services);
  if (names.length === 0) return sessionBusConfig;
  const dir = path.join(home, 'bus-services');
  mkdirSync(dir, { recursive: true });
  for (const name of names)
    writeFileSync(path.join(dir, name + '.service'), `[D-BUS Service]\nName=${name}\nExec=${services[name]}\n`);
  const file = path.join(home, 'session-bus.conf');
  writeFileSync(file, `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>${sessionBusConfig}</include>
  <servicedir>${dir}</servicedir>
</busconfig>
`);
  return file;
}

// Removes a folder tree; a process that ends just now may still be writing into it.
async function removeTree(dir) {
  await rm(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}

const sessionHomes = new Set();

// A private X server, session bus and home for one test; everything ends with the test.
// Whatever the test starts after this (launch(), startFixture(t)) ends with it too, in
// reverse order of start; session.track(what, stop) adds a stop of the test's own.
export async function desktopSession(t, { services = {} } = {}) {
  const list = cleanupOf(t);
  const home = mkdtempSync(path.join(tmpdir(), 'ordano-e2e-'));
  sessionHomes.add(home);
  track(list, `remove ${home}`, () => removeTree(home).finally(() => sessionHomes.delete(home)), 15000);
  checkFirst(list, 'every process of the test runs with a home of its own', () => {
    const strangers = descendants().filter((p) => p.home !== null && !sessionHomes.has(p.home));
    if (strangers.length > 0)
      throw new Error(`processes with another home: ${strangers.map((p) => `${p.comm} (pid ${p.pid}, HOME=${p.home})`).join(', ')}`);
  });
  const runtime = path.join(home, 'runtime');
  for (const dir of ['config', 'data', 'cache', 'runtime']) mkdirSync(path.join(home, dir), { recursive: true });
  chmodSync(runtime, 0o700);
  const own = {
    PATH: process.env.PATH,
    HOME: home,
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    XDG_RUNTIME_DIR: runtime,
  };

  const xvfb = launch('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp', '-noreset'], {
    env: own,
  });
  const display = ':' + (await xvfb.line((l) => /^\d+$/.test(l), 15000));

  const busAddress = `unix:path=${path.join(runtime, 'bus')}`;
  const env = { ...own, DISPLAY: display, GDK_BACKEND: 'x11', DBUS_SESSION_BUS_ADDRESS: busAddress, NO_AT_BRIDGE: '1' };
  const bus = launch(
    'dbus-daemon',
    ['--nofork', `--config-file=${busConfig(home, services)}`, `--address=${busAddress}`, '--print-address=1'],
    { env },
  );
  await bus.line((l) => l.startsWith('unix:'), 15000);

  return {
    home,
    display,
    busAddress,
    env,
    xvfb,
    bus,
    track: (what, stop, limitMs) => track(list, what, stop, limitMs),
  };
}
