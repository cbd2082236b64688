// Differential test of the URL parser (url-probe, from ORDANO_BUILD_DIR, default build/)
// against Node's built-in WHATWG URL on a generated corpus: the same failure, or the same
// value of every accessor.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { domainToUnicode } from 'node:url';

import { probeExists, probePath, runProbe } from './probe.js';
import { generateCorpus } from './url_corpus.js';

const accessors = ['href', 'protocol', 'username', 'password', 'host', 'hostname', 'port', 'pathname', 'search',
  'hash', 'origin'];

// Where Node 20's URL (ada 2.9 with ICU) and ours truly differ, each with its reason and a
// predicate that recognises only that difference. Nothing else is excused: every other input
// must agree on every accessor.
const specialSchemes = ['ftp:', 'file:', 'http:', 'https:', 'ws:', 'wss:'];
const doubleDotSegment = /(^|[/\\])(\.|%2e)(\.|%2e)([/\\?#]|$)/i;
const onlyPathDiffers = (want, got) => !want.failure && !got.failure &&
  accessors.filter((a) => want[a] !== got[a]).join() === 'href,pathname';
function hasOpaquePath(base) {
  try {
    const url = new URL(base);
    return !url.pathname.startsWith('/') && !url.href.startsWith(`${url.protocol}//`);
  } catch {
    return false;
  }
}
const unicodeLabels = (hostname) => domainToUnicode(hostname).split('.');
// As the basic URL parser reads the input: C0 controls and spaces trimmed, tabs and newlines gone.
const cleaned = (input) => input.replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '').replace(/[\t\n\r]/g, '');

export const knownDifferences = [
  {
    name: 'IDNA: a Bidi label that starts with an Arabic-Indic digit',
    reason: 'Node 20 accepts such a label; the URL Standard asks for CheckBidi, and RFC 5893 rule 1 ' +
      '(a label of a Bidi domain name starts with a character of class L, R or AL) refuses it, as ICU does',
    example: { input: 'http://\u0661\u0662\u0663.com/', base: null },
    applies: (c, want, got) => got.failure && !want.failure &&
      unicodeLabels(want.hostname).some((label) => /^[\u0660-\u0669]/.test(label)),
  },
  {
    name: 'Node 20: "^" in a path',
    reason: 'The path percent-encode set now holds "^" (URL Standard, 2024); Node 20 leaves it as it is',
    example: { input: 'https://h/a^b', base: null },
    applies: (c, want, got) => onlyPathDiffers(want, got) && want.pathname.includes('^') &&
      got.pathname === want.pathname.replaceAll('^', '%5E'),
  },
  {
    name: 'Node 20: a space before "?" or "#" in an opaque path',
    reason: 'The opaque path state now writes the space right before "?" or "#" as "%20"; Node 20 keeps it',
    example: { input: 'non-special:opaque  ?hi', base: null },
    applies: (c, want, got) => onlyPathDiffers(want, got) && want.pathname.endsWith(' ') &&
      got.pathname === `${want.pathname.slice(0, -1)}%20`,
  },
  {
    name: 'ada: relative input containing "#" against a base with an opaque path',
    reason: 'Node 20 accepts such an input; the no scheme state fails unless its first code point is "#"',
    example: { input: '/x#y', base: 'data:text/plain,hi' },
    applies: (c, want, got) => got.failure && !want.failure && c.base !== null && hasOpaquePath(c.base) &&
      !cleaned(c.input).startsWith('#') && c.input.includes('#'),
  },
  {
    name: 'ada: ".." emptying the path of a URL that is not special',
    reason: 'Node 20 gives an empty path; the path state appends an empty segment after shortening, ' +
      'so the standard (and we) serialise the path as "/"',
    example: { input: 'foo:/..', base: null },
    applies: (c, want, got) => onlyPathDiffers(want, got) && !specialSchemes.includes(want.protocol) &&
      want.pathname === '' && got.pathname === '/' && doubleDotSegment.test(cleaned(c.input)),
  },
  {
    name: 'ada: a file path segment that only starts with a drive letter',
    reason: 'Node 20 keeps a first segment such as "a:b" through ".." as if it were a drive letter; ' +
      'shorten a URL\'s path keeps only a segment that is exactly a normalized Windows drive letter',
    example: { input: 'file:///a:b/../x', base: null },
    applies: (c, want, got) => onlyPathDiffers(want, got) && want.protocol === 'file:' &&
      /^\/[A-Za-z]:[^/]/.test(want.pathname) && doubleDotSegment.test(cleaned(c.input)),
  },
];

function expected(input, base) {
  try {
    const url = base === null ? new URL(input) : new URL(input, base);
    return Object.fromEntries(accessors.map((a) => [a, url[a]]));
  } catch {
    return { failure: true };
  }
}

test('URL parser matches Node\'s WHATWG URL on the generated corpus', { skip: !probeExists() && `no ${probePath}` },
  async (t) => {
    const corpus = generateCorpus();
    const answers = await runProbe(corpus);
    const mismatches = [];
    const excused = new Map(knownDifferences.map((d) => [d.name, 0]));
    corpus.forEach((c, i) => {
      const want = expected(c.input, c.base);
      const got = answers[i];
      try {
        assert.deepEqual(got, want);
      } catch {
        const difference = knownDifferences.find((d) => d.applies(c, want, got));
        if (difference) excused.set(difference.name, excused.get(difference.name) + 1);
        else mismatches.push({ input: c.input, base: c.base, want, got });
      }
    });
    for (const [name, count] of excused) t.diagnostic(`${count} inputs: ${name}`);
    if (mismatches.length) {
      const shown = mismatches.slice(0, 15).map((m) => JSON.stringify(m)).join('\n');
      assert.fail(`${mismatches.length} of ${corpus.length} inputs differ from Node (first ones):\n${shown}`);
    }
  });

test('each known difference still shows on its example', { skip: !probeExists() && `no ${probePath}` }, async () => {
  // When Node (or ICU) changes, the list must shrink rather than hide agreement.
  const answers = await runProbe(knownDifferences.map((d) => d.example));
  knownDifferences.forEach((d, i) => {
    const want = expected(d.example.input, d.example.base);
    assert.ok(d.applies(d.example, want, answers[i]), `${d.name}: the example no longer shows it; drop the entry`);
  });
});

test('url-probe answers malformed lines with an error and goes on', { skip: !probeExists() && `no ${probePath}` },
  async () => {
    const answers = await runProbe(['not json', '[1,2]', '{"input": 5}', '{}',
      JSON.stringify({ input: 'https://a.example/', base: null })]);
    for (const a of answers.slice(0, 4)) assert.equal(typeof a.error, 'string');
    assert.equal(answers[4].href, 'https://a.example/');
  });

test('url-probe reads a lone surrogate escape as U+FFFD, a paired one as its code point',
  { skip: !probeExists() && `no ${probePath}` }, async () => {
    const answers = await runProbe(['{"input": "https://x/\\ud83d?\\udeb2#\\ud83d\\udeb2", "base": null}',
      '{"input": "https://x/\\\\ud83d", "base": null}']);
    assert.equal(answers[0].href, 'https://x/%EF%BF%BD?%EF%BF%BD#%F0%9F%9A%B2');
    assert.equal(answers[1].href, 'https://x//ud83d');  // an escaped backslash, then text
  });
