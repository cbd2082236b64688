// The end-to-end harness outside the test runner: a desktop session whose clean-up the
// benchmark runs itself, the memory of a process tree, and the figures' summary.
import { readdirSync, readFileSync } from 'node:fs';
import { desktopSession } from '../../tests/e2e/harness.js';
import { processTree } from '../../tests/e2e/processes.js';

export async function benchSession(options) {
  const cleanups = [];
  const session = await desktopSession({ after: (fn) => cleanups.push(fn) }, options);
  return {
    ...session,
    close: async () => {
      for (const fn of cleanups.reverse()) await fn();
    },
  };
}

// Memory of a process and all its descendants, in KiB. RSS counts every shared page once per
// process (libraries included), so it does not depend on what else runs on the machine; PSS
// shares them out among all their users, other developers' WebKit processes included.
export function treeMemory(rootPid) {
  const out = { rss: 0, pss: 0, processes: 0, webProcesses: 0 };
  for (const pid of processTree(rootPid)) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      out.rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
      out.pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
      out.processes++;
      if (readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces')) out.webProcesses++;
    } catch {}
  }
  return out;
}

// Resident memory of a process and all its descendants, in KiB.
export const treeRss = (rootPid) => treeMemory(rootPid).rss;

export const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// "median [lowest-highest] unit (n runs)" of a list of numbers.
export function summary(values, unit, digits = 1) {
  if (values.length === 0) return 'n/a';
  const f = (v) => v.toFixed(digits);
  return `${f(median(values))} [${f(Math.min(...values))}-${f(Math.max(...values))}] ${unit}`;
}

export function ratioLine(what, value, anchor, target) {
  if (value.length === 0 || anchor.length === 0) return `${what}: n/a`;
  const r = median(value) / median(anchor);
  const verdict = target === undefined ? '' : r <= target ? ` (target <= ${target.toFixed(2)}: met)` : ` (target <= ${target.toFixed(2)}: NOT met)`;
  return `${what}: ${r.toFixed(2)}${verdict}`;
}

// Whether GL here is software only: the condition under which the program turns GTK's GL and
// WebKit's DMA-BUF renderer off. A bare web view beside it gets the same renderer, so that
// the comparison is of everything else.
export function softwareGlOnly() {
  try {
    return !readdirSync('/dev/dri').some((name) => name.startsWith('renderD'));
  } catch {
    return true;
  }
}

export const programRenderer = () =>
  softwareGlOnly() ? { WEBKIT_DISABLE_DMABUF_RENDERER: '1', GDK_DEBUG: 'gl-disable', GSK_RENDERER: 'cairo' } : {};
