// The later process alone: from spawning a later launch with a link (no display, as from a
// terminal or a service) to its exit, beside two bare D-Bus calls from a new process in the
// same run: `gdbus call` to the bus itself and to the running copy's own bus name.
// Run: node bench/e2e/later_launch.bench.js [launches]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launch, mainWindow, program, programEnv, run } from '../../tests/e2e/harness.js';
import { startFixture } from '../../tests/e2e/fixture.js';
import { benchSession, median } from './session.js';

const launches = Number(process.argv[2] || 30);
const identifier = JSON.parse(readFileSync(path.join(import.meta.dirname, '../../config/build-settings.json'), 'utf8'))
  .APP_IDENTIFIER;
const s = await benchSession();
const cleanups = [];
const fixture = await startFixture({ after: (fn) => cleanups.push(fn) });
const env = programEnv(s.env, fixture.origin);
const { DISPLAY, ...noDisplay } = env;
const app = launch(program, [], { env });

async function timed(command, args, childEnv) {
  const t0 = performance.now();
  const done = await run(command, args, { env: childEnv });
  if (done.code !== 0) throw new Error(`${command} ended with ${done.code}: ${done.stderr}`);
  return performance.now() - t0;
}

const range = (values) => `${Math.min(...values).toFixed(1)} to ${Math.max(...values).toFixed(1)}`;
try {
  await mainWindow(s.env);
  await fixture.report((r) => r.kind === 'listening');
  const later = [];
  const bus = [];
  const peer = [];
  // Alternated, so a change of load on the machine falls on all three alike.
  for (let i = 0; i < launches; i++) {
    later.push(await timed(program, [`ordano://navigate/bench-${i}`], noDisplay));
    bus.push(await timed('gdbus', ['call', '--session', '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus',
      '--method', 'org.freedesktop.DBus.GetId'], noDisplay));
    peer.push(await timed('gdbus', ['call', '--session', '--dest', `${identifier}-sim`, '--object-path', '/',
      '--method', 'org.freedesktop.DBus.Peer.Ping'], noDisplay));
  }
  console.log(`later launch, spawn to exit (median of ${launches}): ${median(later).toFixed(1)} ms, range ${range(later)} (target < 30 ms)`);
  console.log(`bare gdbus call to the bus: ${median(bus).toFixed(1)} ms, range ${range(bus)}`);
  console.log(`bare gdbus call to the running copy: ${median(peer).toFixed(1)} ms, range ${range(peer)}`);
} finally {
  await app.stop();
  cleanups.forEach((fn) => fn());
  await s.close();
}
