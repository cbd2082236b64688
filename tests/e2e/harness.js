// The real program under test: a private X server, a private session bus, isolated XDG
// folders, and child processes whose output is read line by line.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, chmodSync, rmSync, writeFileSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = path.resolve(repoRoot, process.env.ORDANO_BUILD_DIR || 'build');
export const program = path.join(buildDir, 'ordano-desktop');

// A running child: its lines of standard output, its standard error, its end.
export function launch(command, args, { env, cwd } = {}) {
  const child = spawn(command, args, { env, cwd, stdio: ['ignore', 'pipe', 'pipe'] });
  const lines = [];
  const waiters = [];
  let stderr = '';
  createInterface({ input: child.stdout }).on('line', (line) => {
    lines.push(line);
    for (const w of waiters.splice(0)) w();
  });
  child.stderr.on('data', (d) => {
    stderr += d;
  });
  const ended = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve({ code, signal }));
  });
  return {
    child,
    lines,
    get stderr() {
      return stderr;
    },
    ended,
    // Resolves with the first line (from the start) that passes the test.
    async line(test, timeoutMs = 15000) {
      const deadline = Date.now() + timeoutMs;
      for (let seen = 0; ; ) {
        for (; seen < lines.length; seen++) if (test(lines[seen])) return lines[seen];
        const left = deadline - Date.now();
        if (left <= 0) throw new Error(`no such line in time; got:\n${lines.join('\n')}\nstderr:\n${stderr}`);
        await new Promise((resolve) => {
          const timer = setTimeout(resolve, left);
          waiters.push(() => {
            clearTimeout(timer);
            resolve();
          });
        });
      }
    },
    stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      return ended;
    },
  };
}

export function within(promise, ms, what) {
  return Promise.race([
    promise,
    new Promise((_, reject) => setTimeout(() => reject(new Error(`${what}: not within ${ms} ms`)), ms)),
  ]);
}

// Reads the first line that a child writes to the given file descriptor.
function firstLine(child, stream) {
  return new Promise((resolve, reject) => {
    let text = '';
    stream.on('data', (d) => {
      text += d;
      const nl = text.indexOf('\n');
      if (nl >= 0) resolve(text.slice(0, nl).trim());
    });
    child.on('exit', (code) => reject(new Error(`${child.spawnargs[0]} ended with ${code} before it was ready`)));
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs a command to its end; resolves with its output.
export function run(command, args, { env } = {}) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d) => (stdout += d));
    child.stderr.on('data', (d) => (stderr += d));
    child.on('exit', (code) => resolve({ code, stdout, stderr }));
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
  while (Date.now() < deadline) {
    const found = await run('xdotool', ['search', '--onlyvisible', '--name', '^Ordano$'], { env });
    const id = found.stdout.trim().split('\n')[0];
    if (found.code === 0 && id) return id;
    await sleep(100);
  }
  throw new Error('window "main" did not appear');
}

export async function geometry(env, windowId) {
  const out = (await run('xdotool', ['getwindowgeometry', '--shell', windowId], { env })).stdout;
  const value = (k) => Number(new RegExp(`^${k}=(-?\\d+)`, 'm').exec(out)[1]);
  return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') };
}

// A default web browser that only notes the addresses it is asked to open, one a line.
export function installFakeBrowser(env) {
  const log = path.join(env.HOME, 'browser.log');
  const script = path.join(env.HOME, 'fake-browser');
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`, { mode: 0o755 });
  const apps = path.join(env.XDG_DATA_HOME, 'applications');
  mkdirSync(apps, { recursive: true });
  writeFileSync(path.join(apps, 'fake-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=${script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`);
  writeFileSync(path.join(env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\nx-scheme-handler/https=fake-browser.desktop\n');
  return {
    opened() {
      return existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter((l) => l !== '') : [];
    },
  };
}

export async function until(test, timeoutMs = 10000, what = 'the condition') {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const value = await test();
    if (value) return value;
    await sleep(100);
  }
  throw new Error(`${what}: not within ${timeoutMs} ms`);
}

// Keys typed into window "main" once it has the keyboard focus.
export async function typeKeys(env, windowId, ...keys) {
  await run('xdotool', ['windowfocus', '--sync', windowId], { env });
  for (const key of keys) await run('xdotool', ['key', '--clearmodifiers', key], { env });
}

// Program environment for the hosted application on the fixture's origin.
export function programEnv(env, origin) {
  return { ...env, ORDANO_DESKTOP_URL: origin + '/', ORDANO_DESKTOP_ORIGIN: origin };
}

// A private X server, session bus and home for one test; everything ends with the test.
export async function desktopSession(t) {
  const home = mkdtempSync(path.join(tmpdir(), 'ordano-e2e-'));
  const runtime = path.join(home, 'runtime');
  for (const dir of ['config', 'data', 'cache', 'runtime']) mkdirSync(path.join(home, dir), { recursive: true });
  chmodSync(runtime, 0o700);

  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  const display = ':' + (await firstLine(xvfb, xvfb.stdio[3]));
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const busAddress = await firstLine(bus, bus.stdout);

  t.after(() => {
    bus.kill('SIGTERM');
    xvfb.kill('SIGTERM');
    rmSync(home, { recursive: true, force: true });
  });

  const env = {
    PATH: process.env.PATH,
    HOME: home,
    DISPLAY: display,
    GDK_BACKEND: 'x11',
    DBUS_SESSION_BUS_ADDRESS: busAddress,
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    XDG_RUNTIME_DIR: runtime,
    NO_AT_BRIDGE: '1',
  };
  return { home, display, busAddress, env };
}
