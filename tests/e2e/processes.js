// The processes a test file has started, read from /proc: what is still running after a
// test, and with which home.
import { readdirSync, readFileSync } from 'node:fs';

function readProcess(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const close = stat.lastIndexOf(')');
    const [state, ppid, pgid] = stat.slice(close + 2).split(' ');
    const comm = stat.slice(stat.indexOf('(') + 1, close);
    let home = null;
    try {
      const environ = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0');
      home = (environ.find((v) => v.startsWith('HOME=')) ?? 'HOME=').slice(5);
    } catch {
      // A sandboxed process may hide its environment.
    }
    return { pid, ppid: Number(ppid), pgid: Number(pgid), state, comm, home };
  } catch {
    return null;
  }
}

// Every live process below rootPid (zombies are ended processes, not counted).
export function descendants(rootPid = process.pid) {
  const all = readdirSync('/proc')
    .filter((e) => /^\d+$/.test(e))
    .map((e) => readProcess(Number(e)))
    .filter((p) => p !== null && p.state !== 'Z');
  const tree = new Set([rootPid]);
  const found = [];
  for (let grew = true; grew; ) {
    grew = false;
    for (const p of all) {
      if (!tree.has(p.pid) && tree.has(p.ppid)) {
        tree.add(p.pid);
        found.push(p);
        grew = true;
      }
    }
  }
  return found;
}

export function isRunningPid(pid) {
  const p = readProcess(pid);
  return p !== null && p.state !== 'Z';
}

// rootPid and every live process below it.
export const processTree = (rootPid) => [rootPid, ...descendants(rootPid).map((p) => p.pid)];
