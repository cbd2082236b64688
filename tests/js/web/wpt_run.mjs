// Runs the standards' own test data (tests/data/wpt) through url-probe: every URL case and
// every URL Pattern case. A case must pass unless tests/data/wpt/expected-differences.json
// names it (with its reason); a named case that passes again is an error too, so the list
// stays true. Prints the tally and every unexpected result; exits 1 on any.
//   node tests/js/web/wpt_run.mjs [PROBE]    (default: $ORDANO_BUILD_DIR/url-probe, build/)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { probePath as defaultProbe, runProbe } from './probe.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const dataDir = path.resolve(here, '..', '..', 'data', 'wpt');
const readJson = (name) => JSON.parse(readFileSync(path.join(dataDir, name), 'utf8'));

const urlAccessors = ['href', 'protocol', 'username', 'password', 'host', 'hostname', 'port', 'pathname', 'search',
  'hash', 'origin'];
const patternComponents = ['protocol', 'username', 'password', 'hostname', 'port', 'pathname', 'search', 'hash'];

export const urlCaseKey = (c) => JSON.stringify([c.input, c.base ?? null]);
export const patternCaseKey = (c) => JSON.stringify([c.pattern, c.inputs ?? null]);

// What is wrong with the probe's answer to a URL case, or null when it is right. Only the
// accessors the case gives are compared (origin is absent from some).
function urlProblem(entry, answer) {
  if (answer.error) return `probe error: ${answer.error}`;
  if (entry.failure) return answer.failure ? null : `parsed as ${answer.href}, expected failure`;
  if (answer.failure) return 'failed to parse';
  const wrong = urlAccessors.filter((a) => a in entry && entry[a] !== answer[a]);
  return wrong.length ? wrong.map((a) => `${a} ${JSON.stringify(answer[a])} != ${JSON.stringify(entry[a])}`).join(', ')
    : null;
}

// The components a pattern case states outright: those of expected_obj and the exactly empty
// ones. (The rest the standard's harness derives from the constructor's input; those are not
// compared here.)
function statedComponents(entry) {
  const stated = {};
  if (entry.expected_obj && typeof entry.expected_obj === 'object') {
    for (const c of patternComponents) if (c in entry.expected_obj) stated[c] = entry.expected_obj[c];
  }
  for (const c of entry.exactly_empty_components ?? []) stated[c] = '';
  return stated;
}

function patternProblem(entry, compiled, tested) {
  if (entry.expected_obj === 'error') return compiled.error ? null : 'compiled, expected an error';
  if (compiled.error) return `does not compile: ${compiled.error}`;
  const stated = statedComponents(entry);
  const wrong = Object.keys(stated).filter((c) => compiled[c] !== stated[c]);
  if (wrong.length) return wrong.map((c) => `${c} ${JSON.stringify(compiled[c])} != ${JSON.stringify(stated[c])}`).join(', ');
  if (!tested) return null;
  if (entry.expected_match === 'error') return tested.error ? null : `test gave ${tested.match}, expected an error`;
  if (tested.error) return `test error: ${tested.error}`;
  const want = entry.expected_match !== null && entry.expected_match !== undefined;
  return tested.match === want ? null : `test gave ${tested.match}, expected ${want}`;
}

export async function runWpt(probe = defaultProbe) {
  const urlCases = readJson('urltestdata.json').filter((c) => typeof c === 'object');
  const patternCases = readJson('urlpatterntestdata.json');
  const expected = readJson('expected-differences.json');
  const expectedUrl = new Map(expected.url.map((d) => [urlCaseKey(d), d.reason]));
  const expectedPattern = new Map(expected.urlpattern.map((d) => [patternCaseKey(d), d.reason]));

  const urlAnswers = await runProbe(urlCases.map((c) => ({ input: c.input, base: c.base ?? null })), probe);
  const requests = [];
  for (const c of patternCases) {
    requests.push({ pattern: c.pattern });
    if ('inputs' in c) requests.push({ pattern: c.pattern, inputs: c.inputs });
  }
  const patternAnswers = await runProbe(requests, probe);

  const report = { url: { total: urlCases.length, passed: 0 }, urlpattern: { total: patternCases.length, passed: 0 },
    unexpected: [] };
  const judge = (part, key, problem, expectedMap, label) => {
    if (!problem) report[part].passed++;
    if (problem && !expectedMap.has(key)) report.unexpected.push(`${part} ${label}: ${problem}`);
    if (!problem && expectedMap.has(key)) report.unexpected.push(`${part} ${label}: passes, but is listed as a difference`);
    expectedMap.delete(key);
  };
  urlCases.forEach((c, i) => judge('url', urlCaseKey(c), urlProblem(c, urlAnswers[i]), expectedUrl, urlCaseKey(c)));
  let at = 0;
  for (const c of patternCases) {
    const compiled = patternAnswers[at++];
    const tested = 'inputs' in c ? patternAnswers[at++] : null;
    judge('urlpattern', patternCaseKey(c), patternProblem(c, compiled, tested), expectedPattern, patternCaseKey(c));
  }
  for (const key of [...expectedUrl.keys(), ...expectedPattern.keys()]) {
    report.unexpected.push(`listed difference ${key} is not a case of the data`);
  }
  return report;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const report = await runWpt(process.argv[2] || defaultProbe);
  console.log(`url: ${report.url.passed}/${report.url.total} pass; ` +
    `urlpattern: ${report.urlpattern.passed}/${report.urlpattern.total} pass`);
  for (const line of report.unexpected) console.log(`UNEXPECTED ${line}`);
  process.exit(report.unexpected.length ? 1 : 0);
}
