// Start-up of the real program: one copy per session, later launches handed over, and the
// fatal failures when the desktop cannot be reached.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildDir, desktopSession, launch, program, within } from './harness.js';

const probe = path.join(buildDir, 'instance-probe');

test('a later launch hands its whole argument list and working directory to the running copy', async (t) => {
  const { env } = await desktopSession(t);
  const id = 'app.ordano.probe';
  const first = launch(probe, [id], { env });
  t.after(() => first.stop());
  await first.line((l) => l === 'ready');

  const cwd = mkdtempSync(path.join(tmpdir(), 'ordano cwd "quoted" '));
  // Texts that look like options of the program, of GTK or of the application object are
  // only texts to the running copy.
  const args = [id, 'ordano://open?to=/jobs', '--gapplication-service', '--display=:99', 'two words', '', 'é✓'];
  const later = launch(probe, args.slice(), { env, cwd });
  const end = await within(later.ended, 10000, 'the later launch');
  assert.deepEqual(end, { code: 0, signal: null });

  const report = JSON.parse(await first.line((l) => l.startsWith('{')));
  assert.deepEqual(report, { args: [probe, ...args], cwd });
  assert.equal(first.child.exitCode, null, 'the running copy goes on');
});

test('the program stays up as the only copy and a later launch of it exits with 0', async (t) => {
  const { env } = await desktopSession(t);
  const first = launch(program, [], { env });
  t.after(() => first.stop());
  const early = await Promise.race([first.ended, new Promise((r) => setTimeout(() => r(null), 1500))]);
  assert.equal(early, null, `the first copy ended: ${JSON.stringify(early)} ${first.stderr}`);

  const later = launch(program, ['ordano://navigate/rota'], { env });
  assert.deepEqual(await within(later.ended, 10000, 'the later launch'), { code: 0, signal: null });
  assert.equal(first.child.exitCode, null);
  assert.equal(first.child.signalCode, null);
});

test('without a session bus the start is fatal and aborts', async (t) => {
  const { env } = await desktopSession(t);
  const run = launch(program, [], { env: { ...env, DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/bus' } });
  const end = await within(run.ended, 10000, 'the start');
  assert.deepEqual(end, { code: null, signal: 'SIGABRT' });
  assert.match(run.stderr, /^error while running Ordano desktop: .*session bus cannot be reached/m);
});

test('without a display the start is fatal and aborts', async (t) => {
  const { env } = await desktopSession(t);
  const { DISPLAY, ...noDisplay } = env;
  assert.ok(DISPLAY);
  const run = launch(program, [], { env: noDisplay });
  const end = await within(run.ended, 10000, 'the start');
  assert.deepEqual(end, { code: null, signal: 'SIGABRT' });
  assert.match(run.stderr, /^error while running Ordano desktop: .*no display/m);
});
