// A deterministic generator of URL parser inputs for the differential test against Node's
// WHATWG URL: every scheme kind, with and without a base, odd hosts (IPv4 in every number
// form, IPv6, percent escapes, IDNA, forbidden code points), ports, dot segments, Windows
// drive letters, whitespace and control characters, non-ASCII. Same seed, same corpus.

// mulberry32: small, fast, and the same on every machine.
export function rng(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const schemes = ['http', 'https', 'ws', 'wss', 'ftp', 'file', 'HTTP', 'HtTpS', 'FILE', 'ordano', 'data', 'blob',
  'javascript', 'mailto', 'foo', 'web+x', 'a.b-c+d', 'sc', 'ORDANO', '1http', 'h_t', ''];
const separators = [':', '://', ':/', ':///', ':\\\\', ':\\', '://///', ':/\\', ':\\/', ': //', ':\t//'];
const userinfos = ['', '', '', '', 'user@', 'user:pass@', ':@', '@', 'a@b@', 'us er:pa ss@', 'ü:ö@', 'u%41:p%zz@',
  'a:b:c@', '[]@', 'x;y=z@'];
const domains = ['example.com', 'EXAMPLE.COM', 'app.ordano.app', 'localhost', 'LocalHost', 'a', 'a.b.c.d.e',
  'example.com.', '..', '.', 'xn--fa-hia.de', 'XN--FA-HIA.DE', 'xn--a', 'faß.de', 'ñandú.es', 'münchen.de',
  'ＥＸＡＭＰＬＥ.com', 'a。b', '日本.jp', 'ﬁ.com', 'a_b', '-a-', 'ab--c', 'ex%41mple.com', '%e2%98%83',
  'a%2eb', '%zz', 'a%', 'a b', 'a<b', 'a^b', 'a|b', 'a\u0000b', 'a\u007fb', 'a\u00adb', 'Ⅻ.com', 'ß',
  'straße.de', 'xn--nxasmq6b', 'Ab.Cd', 'ÑANDÚ.es', 'مثال.إختبار', 'a\u200db', 'a\u0301.com', 'ǅ.com',
  'x'.repeat(64) + '.com', 'ü'.repeat(70), 'ж'.repeat(70), 'ﬀ.com', '%c3%bc', '%C3%BC.de', '%ff', 'a..b', '١٢٣.com', 'xn--ls8h.la',
  '\u2603.net', 'Ⓐ.com', 'ａｂｃ．ｄｅ', '0x7f。0。0。1', '１２７.0.0.1', 'a\u3002'];
const ipv4s = ['127.0.0.1', '0x7f.0.0.1', '0x7F.1', '0177.0.0.1', '2130706433', '017700000001', '0x7f000001',
  '1.2.3', '1.2', '1', '0', '0x', '00', '09', '0x100', '255.255.255.255', '256.0.0.1', '4294967295',
  '4294967296', '1.2.3.4.', '1.2.3.4.5', '1..2', '999999999999999999999', '0xffffffff', '1.0x100',
  '08', '0.0.0.08', 'foo.1', 'foo.0x1', '1.2.3.04', '127.0.0.1.', '1.2.3.4 ', '0x.0x.0', '1e1'];
const ipv6s = ['[::1]', '[::]', '[1:2:3:4:5:6:7:8]', '[1:0:0:0:0:0:0:1]', '[1:0:0:2:0:0:0:3]', '[::ffff:1.2.3.4]',
  '[::1.2.3.4]', '[0:0:0:0:0:FFFF:7F00:1]', '[1::]', '[::1::]', '[1:2:3:4:5:6:7:8:9]', '[:1]', '[1:]',
  '[::1.2.3]', '[::1.2.3.4.5]', '[::01.2.3.4]', '[::256.2.3.4]', '[1:2::3:4]', '[fe80::1%eth0]', '[::1',
  '::1]', '[]', '[g::]', '[12345::]', '[0000:0000::0001]', '[::1:2:3:4:5:6:7]'];
const ports = ['', '', '', ':', ':80', ':443', ':21', ':8080', ':0', ':65535', ':65536', ':00080', ':a', ':8a',
  ':-1', ': 80', ':5173', ':99999999999'];
const segments = ['', 'a', 'B', '.', '..', '%2e', '%2E', '.%2e', '%2e.', '%2e%2e', '...', 'a b', 'ä', '日本',
  'a%20b', '%', '%zz', 'c:', 'C|', 'z:', 'a?', 'a#', '"q"', '<>', '`', '{}', '^', '|', '\\', 'x\ty', 'x\ny',
  '\u0001', '\u007f', '😀', '\ufffd', "'", '@', ':', ';', '=', '&', '+', '~', '!$', '[x]'];
const queries = ['', '', '?', '?a=b', '?a=b&c=d', "?q='x'", '?"<>`', '?#', '?ä', '?a b', '??', '?%zz', '?\u0001',
  '?%20', '?to=/jobs'];
const fragments = ['', '', '#', '#x', '#a b', '#"<>`', '#ä', '##', '#?x', '#%zz', '#\u0001', '#{}'];
const wrappers = [['', ''], ['', ''], ['', ''], ['  ', ''], ['', '  '], ['\t', '\n'], ['\u0001', '\u001f'],
  [' \u0000', ''], ['\n', '\r']];
const bases = [null, null, null, 'http://example.com/a/b/c?q#f', 'https://user:pw@h.example:8443/dir/file',
  'file:///C:/dir/file', 'file://server/share/x', 'file:///', 'data:text/plain,hi', 'foo://host/a/b',
  'foo:/a/b', 'foo:opaque', 'ordano://open/x', 'http://[::1]/', 'blob:https://a.com/uuid', 'sc://ñ/',
  'not a url', 'https://example.com'];
const relatives = ['', '/', '//', '///', '//h', '//h:1/p', '/p/q', 'p', '../p', '../../../p', './p', '.', '..',
  '?', '?q', '#', '#f', '\\p', '\\\\h\\p', 'C:/x', 'C|\\x', '/C:/x', '//C:/x', 'file:', 'file:x', 'http:',
  'http:x', 'http:/x', 'https:x', 'foo:', 'foo:x', '?%zz', ' /p ', '\t//h', 'p?q#f', 'ä', '//ä', '//@h',
  '//u@', '/.//p', 'x/../..', 'a/./b/%2e%2e/c'];

function pick(random, list) {
  return list[Math.floor(random() * list.length)];
}

function host(random) {
  const r = random();
  if (r < 0.45) return pick(random, domains);
  if (r < 0.75) return pick(random, ipv4s);
  if (r < 0.92) return pick(random, ipv6s);
  return '';
}

function path(random) {
  const count = Math.floor(random() * 5);
  let out = '';
  for (let i = 0; i < count; i++) out += (random() < 0.15 ? '\\' : '/') + pick(random, segments);
  return out;
}

function absolute(random) {
  const scheme = pick(random, schemes);
  const separator = pick(random, separators);
  if (random() < 0.2) return scheme + ':' + pick(random, segments) + path(random);  // opaque-ish
  return scheme + separator + pick(random, userinfos) + host(random) + pick(random, ports) + path(random);
}

export function generateCorpus({ seed = 20240101, count = 20000 } = {}) {
  const random = rng(seed);
  const cases = [];
  for (let i = 0; i < count; i++) {
    const base = pick(random, bases);
    let input;
    if (base && random() < 0.6) {
      input = pick(random, relatives) + (random() < 0.5 ? path(random) : '');
    } else {
      input = absolute(random);
    }
    input += pick(random, queries) + pick(random, fragments);
    const [before, after] = pick(random, wrappers);
    cases.push({ input: before + input + after, base });
  }
  return cases;
}
