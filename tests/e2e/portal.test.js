// The program on a desktop whose portal is installed but never comes up: it uses nothing of
// the portal, so it does not wait for it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { desktopSession, launch, mainWindow, program, programEnv } from './harness.js';
import { startFixture } from './fixture.js';

test('with a desktop portal that never comes up, window "main" appears without waiting for it', async (t) => {
  const dir = mkdtempSync(path.join(tmpdir(), 'ordano-portal-'));
  t.after(() => rm(dir, { recursive: true, force: true }));
  // Started by the bus, it never takes its name.
  const portal = path.join(dir, 'never-ready-portal');
  writeFileSync(portal, '#!/bin/sh\nexec sleep 600\n', { mode: 0o755 });
  const { env } = await desktopSession(t, { services: { 'org.freedesktop.portal.Desktop': portal } });
  const fixture = await startFixture(t);
  const app = launch(program, [], { env: programEnv(env, fixture.origin) });
  // GTK alone waits 25 s for it.
  await mainWindow(env, 10000);
  assert.match(app.stderr, /^the desktop portal did not start within 1000 ms .*; going on without it$/m);
});
