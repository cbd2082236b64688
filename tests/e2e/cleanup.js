// One clean-up per test. Everything a test starts (program copies, servers, the bus, the X
// server, its home) puts its stop on one list; a single hook runs the list in reverse order
// of start. Each stop has its own time limit and its own try/catch, so a stop that throws or
// hangs keeps none of the others from running, and every failure is reported at the end.
import { within } from './waits.js';

const lists = new WeakMap();
// The list of the test that runs now. A test file runs its tests one at a time, so what is
// started without naming its test (launch(), run()) belongs to this one.
let current = null;

export async function runSteps(steps) {
  const errors = [];
  while (steps.length > 0) {
    const step = steps.pop();
    try {
      await within(Promise.resolve().then(step.stop), step.limitMs, `clean-up: ${step.what}`);
    } catch (e) {
      errors.push(e);
    }
  }
  return errors;
}

// The clean-up list of test t, made (with its hook) the first time it is asked for.
export function cleanupOf(t) {
  let list = lists.get(t);
  if (list) return list;
  list = { checks: [], steps: [] };
  lists.set(t, list);
  current = list;
  t.after(
    async () => {
      if (current === list) current = null;
      const errors = [...(await runSteps(list.checks)), ...(await runSteps(list.steps))];
      if (errors.length === 0) return;
      const text = errors.map((e) => (e && e.stack) || String(e)).join('\n');
      // A hook's error is not shown for a test that has already failed: say it anyway.
      process.stderr.write(`clean-up of "${t.name}" failed:\n${text}\n`);
      t.diagnostic?.(`clean-up failed: ${text}`);
      throw new AggregateError(errors, `clean-up of "${t.name}": ${errors.map((e) => e.message).join('; ')}`);
    },
    { timeout: 120000 },
  );
  return list;
}

// Puts a stop on a list; the stop runs at most once, also when called earlier by the test.
export function track(list, what, stop, limitMs = 10000) {
  let once = null;
  const step = { what, limitMs, stop: () => (once ??= Promise.resolve().then(stop)) };
  list.steps.push(step);
  return step.stop;
}

// A check of what the test left running, made before anything is stopped.
export function checkFirst(list, what, check, limitMs = 5000) {
  list.checks.push({ what, limitMs, stop: check });
}

// Puts a stop on the list of the test that runs now, if there is one.
export function trackCurrent(what, stop, limitMs) {
  return current ? track(current, what, stop, limitMs) : stop;
}
