// Differential test of URL Pattern (url-probe) against urlpattern-polyfill: the same
// compile error or success, the same component strings, the same test() answers.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { URLPattern } from 'urlpattern-polyfill/urlpattern';

import { probeExists, probePath, runProbe } from './probe.js';
import { patternCases } from './url_pattern_cases.js';

// Where the polyfill and the standard part ways; each entry names the patterns it covers.
const knownDifferences = [
  {
    name: 'a pattern that ends in "\\"',
    reason: 'The tokenizer (strict policy) refuses a "\\" with nothing after it; urlpattern-polyfill 10.1 ' +
      'accepts it as an escaped nothing',
    patterns: [JSON.stringify([{ pathname: '/\\' }])],
  },
  {
    name: 'a port with leading zeros',
    reason: 'canonicalize a port runs the URL parser\'s port state, which reads "0080" as the number 80; ' +
      'the polyfill keeps the digits as given',
    patterns: [JSON.stringify([{ port: '0080' }])],
  },
  {
    name: 'wss and its default port',
    reason: 'The standard clears a special scheme\'s default port; the polyfill\'s table spells "wss" ' +
      'as "wws", so it keeps "443" for wss',
    patterns: [JSON.stringify([{ protocol: 'wss', port: '443' }])],
  },
  {
    name: 'a protocol that is not a scheme',
    reason: 'canonicalize a protocol parses value + "://dummy.invalid/" and throws when that fails ' +
      '("1http" cannot start a scheme); the polyfill only checks the characters',
    patterns: [JSON.stringify([{ protocol: '1http' }])],
  },
  {
    name: 'an unescaped "/" in a regexp group\'s class',
    reason: 'The standard compiles regexp groups with the "v" flag, where "/" is a class set syntax ' +
      'character and must be escaped ("[^\\/]"); urlpattern-polyfill 10.1 compiles with "u", which allows it',
    patterns: [JSON.stringify([{ pathname: '/foo/([^/]+?)' }])],
  },
  {
    name: 'a hostname with a path after it',
    reason: 'The standard now reads a hostname as the hostname setter does: "/" ends it, so "a/b" is the ' +
      'hostname "a"; urlpattern-polyfill 10.1 throws',
    patterns: [JSON.stringify([{ hostname: 'a/b' }])],
  },
];
const excused = (pattern) => knownDifferences.some((d) => d.patterns.includes(JSON.stringify(pattern)));

const components = ['protocol', 'username', 'password', 'hostname', 'port', 'pathname', 'search', 'hash'];

function compile(args) {
  try {
    return new URLPattern(...args);
  } catch {
    return null;
  }
}

const skip = !probeExists() && `no ${probePath}`;

test('URL Pattern components match urlpattern-polyfill', { skip }, async () => {
  const answers = await runProbe(patternCases.map((c) => ({ pattern: c.pattern })));
  const differences = [];
  patternCases.forEach((c, i) => {
    const pattern = compile(c.pattern);
    const got = answers[i];
    if (excused(c.pattern)) return;
    if (!pattern) {
      if (got.error === undefined) differences.push({ pattern: c.pattern, want: 'error', got });
      return;
    }
    const want = Object.fromEntries(components.map((k) => [k, pattern[k]]));
    want.hasRegExpGroups = pattern.hasRegExpGroups;
    if (JSON.stringify(components.map((k) => got[k]).concat(got.hasRegExpGroups)) !==
        JSON.stringify(components.map((k) => want[k]).concat(want.hasRegExpGroups))) {
      differences.push({ pattern: c.pattern, want, got });
    }
  });
  assert.deepEqual(differences, []);
});

test('URL Pattern test() matches urlpattern-polyfill', { skip }, async () => {
  const requests = [];
  const wants = [];
  for (const c of patternCases) {
    const pattern = compile(c.pattern);
    if (!pattern) continue;
    for (const inputs of c.inputs) {
      let want;
      try {
        want = { match: pattern.test(...inputs) };
      } catch {
        want = { error: true };
      }
      requests.push({ pattern: c.pattern, inputs });
      wants.push(want);
    }
  }
  const answers = await runProbe(requests);
  const differences = [];
  answers.forEach((got, i) => {
    const want = wants[i];
    const same = want.error ? got.error !== undefined : got.match === want.match;
    if (!same && !excused(requests[i].pattern)) differences.push({ ...requests[i], want, got });
  });
  assert.ok(requests.length > 1000, `only ${requests.length} test() calls`);
  assert.deepEqual(differences.slice(0, 20), [], `${differences.length} of ${requests.length} differ`);
});
