// Which layer of src/ may include which: lower layers never include higher ones.
//   node include_directions.mjs <src folder>
// Prints one line per include that crosses a forbidden line, "<file>:<line>: <why>", and
// exits with 1 when there is any. An include is ours when its first folder names a layer
// (with quotes or angle brackets), or when it is a quoted path that names a file beside
// the including one (so "../context/x.h" counts as context). Anything else is a system or
// generated header and outside these rules.
import { readdirSync, readFileSync, statSync, existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Lowest first; each layer may include itself and the layers before it, except base,
// which includes nothing of ours but itself.
const LAYERS = ['base', 'web', 'shell', 'context', 'app'];
const MAY_INCLUDE = {
  base: ['base'],
  web: ['base', 'web'],
  shell: ['base', 'web', 'shell'],
  context: ['base', 'web', 'shell', 'context'],
  app: ['base', 'web', 'shell', 'context', 'app'],
};
// The platform backends know the shell through its backend interface, never the App.
const BACKENDS = ['shell/gtk', 'shell/fake', 'shell/win'];
const APP_HANDLE = 'shell/app.h';
const SOURCE = /\.(h|hpp|c|cc|cpp)$/;
const INCLUDE = /^\s*#\s*include\s*([<"])([^>"]+)[>"]/;

function sourceFiles(dir) {
  const found = [];
  for (const entry of readdirSync(dir).sort()) {
    const full = path.join(dir, entry);
    if (statSync(full).isDirectory()) found.push(...sourceFiles(full));
    else if (SOURCE.test(entry)) found.push(full);
  }
  return found;
}

// The path under src/ of what an include names, or null when it is not ours.
function ourTarget(srcRoot, file, delimiter, name) {
  const first = name.split('/')[0];
  if (LAYERS.includes(first) && name.includes('/')) return path.posix.normalize(name);
  if (delimiter !== '"') return null;
  const beside = path.resolve(path.dirname(file), name);
  if (!existsSync(beside)) return null;
  const relative = path.relative(srcRoot, beside).split(path.sep).join('/');
  return relative.startsWith('..') ? null : relative;
}

// The layer a path under src/ belongs to; files at the top of src/ (the program's entry)
// belong to none and may include any layer.
function layerOf(relative) {
  const first = relative.split('/')[0];
  return relative.includes('/') && LAYERS.includes(first) ? first : null;
}

export function crossings(srcRoot) {
  const root = path.resolve(srcRoot);
  const found = [];
  for (const file of sourceFiles(root)) {
    const relative = path.relative(root, file).split(path.sep).join('/');
    const layer = layerOf(relative);
    const backend = BACKENDS.find((b) => relative.startsWith(b + '/'));
    readFileSync(file, 'utf8').split('\n').forEach((text, index) => {
      const match = INCLUDE.exec(text);
      if (!match) return;
      const target = ourTarget(root, file, match[1], match[2]);
      if (target === null) return;
      const where = `${relative}:${index + 1}`;
      const targetLayer = layerOf(target);
      if (layer !== null && targetLayer !== null && !MAY_INCLUDE[layer].includes(targetLayer)) {
        const allowed = layer === 'base' ? 'nothing of ours but base' : MAY_INCLUDE[layer].join(', ');
        found.push(`${where}: includes ${target}, but src/${layer} may include ${allowed}`);
      } else if (backend && target === APP_HANDLE) {
        found.push(`${where}: includes ${target}, but the backend ${backend} knows the shell through its backend interface only`);
      }
    });
  }
  return found;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 3) {
    console.error('usage: include_directions.mjs <src folder>');
    process.exit(2);
  }
  const found = crossings(process.argv[2]);
  for (const line of found) console.log(line);
  process.exit(found.length === 0 ? 0 : 1);
}
