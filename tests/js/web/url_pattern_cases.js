// URL Pattern cases for the differential test against urlpattern-polyfill: the standard's
// (and MDN's) own examples, and the forms the access-control grants use.

// Each entry: the constructor arguments, and the test() arguments to try against it.
const grantInputs = [
  'https://app.ordano.app', 'https://app.ordano.app/', 'https://app.ordano.app/jobs/12?x=1#top',
  'HTTPS://APP.ORDANO.APP/Jobs', 'https://app.ordano.app:443/', 'https://app.ordano.app:8443/',
  'http://app.ordano.app/', 'https://api.ordano.app/v1/jobs', 'https://API.Ordano.App/v1?q',
  'https://evil.app.ordano.app/', 'https://app.ordano.app.evil.com/', 'https://user:pw@app.ordano.app/',
  'https://app.ordano.app./', 'http://localhost', 'http://localhost/', 'http://localhost:5173/',
  'http://LOCALHOST:5173/index.html?x#y', 'http://localhost:80/', 'https://localhost:5173/',
  'http://localhost.evil.com:5173/', 'ws://localhost:5173/', 'http://127.0.0.1:8080/x', 'http://127.0.0.1/',
  'http://127.1:8080/', 'http://0x7f.0.0.1:9/', 'http://127.0.0.2:8080/', 'http://[::1]:5173/',
  'ordano://open?to=/jobs', 'file:///C:/x', 'not a url',
];

const standardInputs = [
  'https://example.com/books', 'https://example.com/books/', 'https://example.com/books/123',
  'https://example.com/books/abc', 'https://example.com/books/12/34', 'https://example.com/', 'https://example.com',
  'https://example.com/foo', 'https://example.com/foo/bar', 'https://example.com/foo/bar/baz',
  'https://example.com/image.png', 'https://example.com/a/b/image.png', 'https://example.com/image.jpg',
  'https://a.example.com/x', 'https://a.b.example.com/', 'https://example.com.evil/', 'http://example.com/books/1',
  'https://example.com:8080/books/1', 'https://example.com/?q=1', 'https://example.com/#foo',
  'https://example.com/blog/7', 'https://example.com/post/7', 'https://example.com/Books/1',
  'https://EXAMPLE.com/BOOKS/1', 'https://user:pass@example.com/', 'https://[::1]:8080/x', 'data:foobar',
  'data:text/plain,hi', 'https://example.com/foo.html', 'https://example.com/foo.bar.js',
  ['/books/1', 'https://example.com'], ['../x', 'https://example.com/a/b'], ['/books/1', 'not a base'],
  { pathname: '/books/1' }, { hostname: 'example.com', pathname: '/books/1' },
  { protocol: 'https', hostname: 'example.com', pathname: '/books/1' }, { pathname: '/foo/bar' },
  { pathname: 'books/1', baseURL: 'https://example.com/a/' }, { port: '443', protocol: 'https' },
  { hostname: 'EXAMPLE.COM' }, { search: 'q=1' }, { hash: 'foo' }, { pathname: '/a b' },
  { protocol: 'ht tp' }, { port: 'x' },
];

export const patternCases = [
  // The grants.
  ...['https://app.ordano.app/*', 'https://api.ordano.app/*', 'http://localhost:*', 'http://127.0.0.1:*']
    .map((p) => ({ pattern: [p], inputs: grantInputs.map((i) => [i]) })),
  // The standard's and MDN's examples.
  ...[
    [{ pathname: '/books' }], [{ pathname: '/books/:id' }], [{ pathname: '/books/:id(\\d+)' }],
    [{ pathname: '/books/:id?' }], [{ pathname: '/books/:id+' }], [{ pathname: '/books/:id*' }],
    [{ pathname: '/books/*' }], [{ pathname: '/*.png' }], [{ pathname: '/:name.:ext' }],
    [{ pathname: '/foo{/bar}?' }], [{ pathname: '/foo/:bar?' }], [{ pathname: '/(blog|post)/:id' }],
    [{ pathname: '/:type(blog|post)/:id(\\d+)' }], [{ pathname: '/books/{:id}?' }],
    [{ hostname: '{*.}?example.com' }], [{ hostname: '*.example.com' }], [{ hostname: ':sub.example.com' }],
    ['https://example.com/books/:id'], ['https://*.example.com/*'], ['/books/:id', 'https://example.com'],
    ['*://*/*'], ['https://example.com:8080/*'], ['http{s}?://example.com/*'], [{ protocol: 'http{s}?' }],
    [{ pathname: '/books/:id' }, { ignoreCase: true }], ['https://example.com/books/:id', { ignoreCase: true }],
    ['https://example.com/?q=*'], ['https://example.com/#foo'], ['https://example.com/*?*#*'],
    ['data\\:foo*'], ['data:*'], ['https://[::1]:8080/*'], ['https://user:pass@example.com/*'],
    ['https://:user@example.com/*'], [{ pathname: '/:a/:b' }], [{ pathname: '/:foo{.:ext}?' }],
    [{ pathname: '/foo/(.*)' }], [{ pathname: '/foo/([^/]+?)' }], [{ pathname: '*' }], [{}], [],
    [{ hostname: 'example.com', port: '' }], [{ protocol: 'https', port: '443' }], [{ search: 'q=:v' }],
    [{ hash: ':section' }], [{ pathname: '/books', baseURL: 'https://example.com' }],
    [{ baseURL: 'https://example.com/books/1?x#y' }], ['../*', 'https://example.com/a/b/'],
    [{ username: ':u', password: ':p' }], [{ pathname: '/a+' }], [{ pathname: '/a\\+' }],
    [{ pathname: '/:id(\\d+)?' }], [{ pathname: '/{a}*' }], [{ pathname: '/{a}+' }], [{ pathname: '/x*y' }],
    // Canonicalisation corners.
    [{ port: '0080' }], [{ hostname: 'a/b' }], [{ hostname: 'EXAMPLE.com' }], ['https://EXAMPLE.COM/*'],
    ['HTTPS://example.com/*'], [{ protocol: 'wss', port: '443' }], [{ protocol: '1http' }],
    [{ username: 'a b@c' }], [{ hostname: '[::ABCD]' }], ['https://[::ABCD]/*'], [{ pathname: '/a/../b' }],
    [{ pathname: '/a/./*' }], [{ pathname: '/%41' }], [{ pathname: '/café/*' }], [{ search: 'q=ä' }],
    [{ search: 'a#b' }], [{ hash: 'a b' }], [{ pathname: '/:café' }], [{ pathname: '/:ü/x' }],
    [{ pathname: '/:a1$_' }], [{ protocol: 'data', pathname: 'a b?' }], ['data:a?b'], ['foo://h/:x'],
    [{ search: 'Q=*' }, { ignoreCase: true }], [{ pathname: '/books/:id' }, { ignoreCase: false }],
    [{ hostname: 'faß.de' }], [{ hostname: 'xn--fa-hia.de' }], [{ hostname: '127.1' }],
    [{ pathname: 'books' }], [{ protocol: 'foo', pathname: 'books' }], ['https://example.com/books/:id?k=:v'],
    ['https://example.com{/}?'], ['http://localhost:5173'], ['http://localhost:5173/*'],
    // Patterns that must not compile.
    [{ pathname: '/(foo' }], [{ pathname: '/:id/:id' }], ['https://exa mple.com/*'], [{ port: '99999' }],
    [{ pathname: '/(?<n>x)' }], [{ pathname: '/(a(b))' }], [{ pathname: '/:' }], [{ pathname: '/\\' }],
    ['/books'], [{ pathname: '/books' }, 'https://example.com'], [{ protocol: 'a b' }],
    [{ baseURL: 'not a url' }],
  ].map((pattern) => ({ pattern, inputs: standardInputs.map((i) => (Array.isArray(i) ? i : [i])) })),
];
