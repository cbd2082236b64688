// From spawning a later launch with a link to the running copy having handled it (its event
// heard by the page) and to the later process's exit, beside a bare D-Bus method call made
// by a fresh process on the same bus. Run: node bench/e2e/deep_link.bench.js [launches]
import { launch, mainWindow, program, programEnv, run } from '../../tests/e2e/harness.js';
import { startFixture } from '../../tests/e2e/fixture.js';
import { benchSession, median } from './session.js';

const launches = Number(process.argv[2] || 30);
const s = await benchSession();
const cleanups = [];
const fixture = await startFixture({ after: (fn) => cleanups.push(fn) });
const env = programEnv(s.env, fixture.origin);
const app = launch(program, [], { env });
try {
  await mainWindow(s.env);
  await fixture.report((r) => r.kind === 'listening');
  const handled = [];
  const exited = [];
  const bare = [];
  for (let i = 0; i < launches; i++) {
    const t0 = performance.now();
    const later = launch(program, [`ordano://navigate/bench-${i}`], { env });
    const heard = fixture.report((r) => r.kind === 'event' && r.payload && r.payload.page === `bench-${i}`).then(() => performance.now() - t0);
    const ended = later.ended.then(() => performance.now() - t0);
    handled.push(await heard);
    exited.push(await ended);
    const t1 = performance.now();
    await run('gdbus', ['call', '--session', '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus', '--method', 'org.freedesktop.DBus.GetId'], { env });
    bare.push(performance.now() - t1);
  }
  const range = (values) => `${Math.min(...values).toFixed(1)} to ${Math.max(...values).toFixed(1)}`;
  console.log(`later launch to link handled (median of ${launches}): ${median(handled).toFixed(1)} ms, range ${range(handled)} (target < 50 ms)`);
  console.log(`later launch to its exit: ${median(exited).toFixed(1)} ms, range ${range(exited)} (target < 30 ms)`);
  console.log(`bare D-Bus call from a new process: ${median(bare).toFixed(1)} ms, range ${range(bare)}`);
} finally {
  await app.stop();
  cleanups.forEach((fn) => fn());
  await s.close();
}
