// No two headers of src/ share a file name: "event.h" names one header, so a search or an
// include line never has to say which of two it means.
//   node header_names.mjs <src folder>
// Prints one line per shared name, "<name>: <path> <path> ...", and exits with 1 when there
// is any.
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

function headers(dir, under = '') {
  const found = [];
  for (const entry of readdirSync(dir).sort()) {
    const full = path.join(dir, entry);
    const relative = under ? `${under}/${entry}` : entry;
    if (statSync(full).isDirectory()) found.push(...headers(full, relative));
    else if (/\.(h|hpp)$/.test(entry)) found.push(relative);
  }
  return found;
}

export function sharedHeaderNames(srcRoot) {
  const byName = new Map();
  for (const relative of headers(path.resolve(srcRoot))) {
    const name = path.posix.basename(relative);
    byName.set(name, [...(byName.get(name) ?? []), relative]);
  }
  return [...byName]
    .filter(([, paths]) => paths.length > 1)
    .sort(([a], [b]) => (a < b ? -1 : 1))
    .map(([name, paths]) => `${name}: ${paths.join(' ')}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 3) {
    console.error('usage: header_names.mjs <src folder>');
    process.exit(2);
  }
  const found = sharedHeaderNames(process.argv[2]);
  for (const line of found) console.log(line);
  process.exit(found.length === 0 ? 0 : 1);
}
