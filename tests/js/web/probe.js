// Runs the url-probe binary from the build folder over a list of requests and returns its
// answers, one per request, in order.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const probePath = path.join(path.resolve(repoRoot, process.env.ORDANO_BUILD_DIR || 'build'), 'url-probe');

export function probeExists() {
  return existsSync(probePath);
}

export function runProbe(requests, probe = probePath) {
  return new Promise((resolve, reject) => {
    const child = spawn(probe, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    let output = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => { output += chunk; });
    child.on('error', reject);
    child.on('close', (code) => {
      if (code !== 0) return reject(new Error(`url-probe exited with ${code}`));
      const lines = output.split('\n');
      if (lines.at(-1) === '') lines.pop();
      if (lines.length !== requests.length) {
        return reject(new Error(`url-probe gave ${lines.length} answers to ${requests.length} requests`));
      }
      resolve(lines.map((line) => JSON.parse(line)));
    });
    child.stdin.end(requests.map((r) => (typeof r === 'string' ? r : JSON.stringify(r))).join('\n') + '\n');
  });
}
