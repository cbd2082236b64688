// Not a test of the suite: a file that session.test.js runs on its own, whose tests end while
// the program is still starting. Written as any test of the suite is written, with its
// hooks in today's order. Each test notes what it has running, just before its clean-up,
// in the file that ORDANO_E2E_CASE_NOTES names.
import { test } from 'node:test';
import { appendFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { desktopSession, launch, mainWindow, program, programEnv } from '../harness.js';
import { startFixture } from '../fixture.js';
import { descendants } from '../processes.js';

const notes = process.env.ORDANO_E2E_CASE_NOTES;

function noteBeforeCleanUp(t, what) {
  t.after(() => appendFileSync(notes, JSON.stringify({ test: t.name, ...what(), running: descendants() }) + '\n'));
}

// An accessibility bus that the bus starts but that never takes its name: the program
// waits on it before its window shows.
function neverReadyAccessibilityBus() {
  const script = path.join(path.dirname(notes), 'never-ready-service');
  writeFileSync(script, '#!/bin/sh\nexec sleep 600\n', { mode: 0o755 });
  return { 'org.a11y.Bus': script };
}

test('a start held up by an accessibility bus that never answers', async (t) => {
  let noted = {};
  noteBeforeCleanUp(t, () => noted);
  const session = await desktopSession(t, { services: neverReadyAccessibilityBus() });
  const fixture = await startFixture(t);
  noted = { home: session.home, origin: fixture.origin };
  const app = launch(program, [], { env: programEnv(session.env, fixture.origin) });
  t.after(() => app.stop());
  await mainWindow(session.env, 3000);
});

// The clean-up comes while the program writes its first files under its home.
// The splash page holds for two seconds, so the hosted page has not loaded yet.
for (const ms of [300, 1000, 1800]) {
  test(`a clean-up ${ms} ms into the start`, async (t) => {
    let noted = {};
    noteBeforeCleanUp(t, () => noted);
    const session = await desktopSession(t);
    const fixture = await startFixture(t);
    noted = { home: session.home, origin: fixture.origin };
    const app = launch(program, [], { env: programEnv(session.env, fixture.origin) });
    t.after(() => app.stop());
    await fixture.report((r) => r.kind === 'load', ms);
  });
}

// A process that runs with a home not of its test is named when the test ends.
test('a process with the home of someone else', async (t) => {
  let noted = {};
  noteBeforeCleanUp(t, () => noted);
  const session = await desktopSession(t);
  noted = { home: session.home };
  launch('sleep', ['600'], { env: { ...session.env, HOME: '/nonexistent/other-home' } });
});
