// The suite's own session: what a test starts runs with the test's home on the test's bus,
// and ends with the test, also when the test ends while the program is still starting.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, existsSync, readFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { desktopSession, launch, mainWindow, program, programEnv, repoRoot, run, within } from './harness.js';
import { startFixture } from './fixture.js';
import { descendants, isRunningPid } from './processes.js';

test('the program starts on a bus of the test that activates nothing, and all it starts has the test home', async (t) => {
  const session = await desktopSession(t);
  const fixture = await startFixture(t);
  launch(program, [], { env: programEnv(session.env, fixture.origin) });
  await mainWindow(session.env);
  await fixture.report((r) => r.kind === 'listening');

  const call = (method) =>
    run('gdbus', ['call', '--session', '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus',
      '--method', `org.freedesktop.DBus.${method}`], { env: session.env });
  const activatable = await call('ListActivatableNames');
  assert.equal(activatable.code, 0, activatable.stderr);
  assert.equal(activatable.stdout.trim(), "(['org.freedesktop.DBus'],)");
  const owned = [...(await call('ListNames')).stdout.matchAll(/'([^']*)'/g)].map((m) => m[1]);
  // Only the program's own single-instance name is taken: no service came up beside it.
  assert.deepEqual(owned.filter((n) => !n.startsWith(':') && n !== 'org.freedesktop.DBus'), ['app.ordano.desktop-sim']);

  const running = descendants();
  for (const name of ['Xvfb', 'dbus-daemon', 'ordano-desktop'])
    assert.ok(running.some((p) => p.comm === name && p.home === session.home), `${name} runs with the test home`);
  const strangers = running.filter((p) => p.home !== null && p.home !== session.home);
  assert.deepEqual(strangers, [], 'no process of the test runs with another home');
});

function refused(origin) {
  const { hostname, port } = new URL(origin);
  return new Promise((resolve) => {
    const socket = connect(Number(port), hostname);
    socket.on('connect', () => {
      socket.destroy();
      resolve(false);
    });
    socket.on('error', () => resolve(true));
  });
}

test('a file whose tests end while the program starts fails with their reasons, ends, and leaves nothing behind', async (t) => {
  const dir = mkdtempSync(path.join(tmpdir(), 'ordano-e2e-case-'));
  t.after(() => import('node:fs/promises').then((fs) => fs.rm(dir, { recursive: true, force: true })));
  const notes = path.join(dir, 'notes');
  // Plain node --test: no forced exit, no time limit, so a file that cannot end shows here.
  const { NODE_TEST_CONTEXT, ...outside } = process.env;
  const file = launch(process.execPath, ['--test', path.join(repoRoot, 'tests/e2e/cases/slow_start.js')], {
    env: { ...outside, ORDANO_E2E_CASE_NOTES: notes },
  });
  const end = await within(file.ended, 90000, 'the end of the file');
  const out = file.lines.join('\n');
  assert.equal(end.code, 1, out);

  const outcome = (name) => new RegExp(`^(not ok|ok) \\d+ - ${name}$`, 'm').exec(out)?.[1];
  const reason = (name) => {
    const from = out.indexOf(`- ${name}\n`);
    return /^ {2}error: (.*)$/m.exec(out.slice(from))?.[1];
  };
  const cases = [
    ['a start held up by an accessibility bus that never answers', /window "main" did not appear within 3000 ms/],
    ['a clean-up 300 ms into the start', /^'no such report in time; got \[\]'$/],
    ['a clean-up 1000 ms into the start', /^'no such report in time; got \[\]'$/],
    ['a clean-up 1800 ms into the start', /^'no such report in time; got \[\]'$/],
    ['a process with the home of someone else', /processes with another home: sleep \(pid \d+, HOME=\/nonexistent\/other-home\)/],
  ];
  for (const [name, expected] of cases) {
    assert.equal(outcome(name), 'not ok', `${name}:\n${out}`);
    assert.match(reason(name), expected, name);
  }
  assert.match(out, /^# pass 0$/m);
  assert.match(out, /^# fail 5$/m);
  // Nothing but the reasons above: the clean-ups themselves went well.
  assert.doesNotMatch(out + file.stderr, /ENOTEMPTY|clean-up: /);

  const noted = readFileSync(notes, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  assert.deepEqual(noted.map((n) => n.test), cases.map(([name]) => name));
  for (const n of noted) {
    assert.ok(n.running.length >= 2, `${n.test} had its X server and bus running: ${JSON.stringify(n.running)}`);
    const left = n.running.filter((p) => isRunningPid(p.pid));
    assert.deepEqual(left, [], `${n.test}: nothing of it still runs`);
    assert.equal(existsSync(n.home), false, `${n.test}: its home is removed`);
    if (n.origin) assert.ok(await refused(n.origin), `${n.test}: nothing listens on ${n.origin}`);
  }
  const program = noted[0].running.find((p) => p.comm === 'ordano-desktop');
  assert.ok(program, 'the program was still starting when the first test ended');
});
