// Node's URL over the same corpus as BM_ParseUrlCorpusHref: prints nanoseconds per URL.
//   node bench/web/url-bench.mjs [corpus] [seconds]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const urls = readFileSync(process.argv[2] || path.join(here, 'urls.txt'), 'utf8').split('\n').filter(Boolean);
const seconds = Number(process.argv[3] || 2);

function round() {
  let sink = 0;
  for (const u of urls) {
    try {
      sink += new URL(u).href.length;
    } catch {
      sink += 1;
    }
  }
  return sink;
}

for (let i = 0; i < 200; i++) round();  // let the JIT settle
let rounds = 0;
let sink = 0;
const start = process.hrtime.bigint();
const deadline = start + BigInt(Math.round(seconds * 1e9));
let now = start;
while (now < deadline) {
  sink += round();
  rounds++;
  now = process.hrtime.bigint();
}
const nsPerUrl = Number(now - start) / (rounds * urls.length);
console.log(JSON.stringify({ ns_per_url: nsPerUrl, urls: urls.length, rounds, sink }));
