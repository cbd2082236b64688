// The end-to-end harness outside the test runner: a desktop session whose clean-up the
// benchmark runs itself.
import { readdirSync, readFileSync } from 'node:fs';
import { desktopSession } from '../../tests/e2e/harness.js';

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

// Resident memory of a process and all its descendants, in KiB.
export function treeRss(rootPid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      parents.set(Number(entry), ppid);
    } catch {}
  }
  const tree = new Set([rootPid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, ppid] of parents) {
      if (!tree.has(pid) && tree.has(ppid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  let kib = 0;
  for (const pid of tree) {
    try {
      const m = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (m) kib += Number(m[1]);
    } catch {}
  }
  return kib;
}

export const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
