// A page-command round trip, page -> program -> page, measured in the web view over 1,000
// calls. Run: node bench/e2e/bridge.bench.js  (after scripts/test has built).
import { launch, program, programEnv } from '../../tests/e2e/harness.js';
import { startFixture } from '../../tests/e2e/fixture.js';
import { benchSession } from './session.js';

const s = await benchSession();
const cleanups = [];
const fixture = await startFixture({ after: (fn) => cleanups.push(fn) }, '127.0.0.1', { todo: ['roundtrip'] });
const app = launch(program, [], { env: programEnv(s.env, fixture.origin) });
try {
  const result = await fixture.report((r) => r.kind === 'result' && r.action === 'roundtrip', 60000);
  if (!result.ok) throw new Error(result.error);
  console.log(`page command round trip over 1000 calls: median ${result.value.median.toFixed(3)} ms, slowest batch ${result.value.p99.toFixed(3)} ms per call (batches of 10; target: median < 1 ms)`);
} finally {
  await app.stop();
  cleanups.forEach((fn) => fn());
  s.close();
}
