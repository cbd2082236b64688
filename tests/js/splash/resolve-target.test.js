// Where the splash page hands the window over to: base URL, remembered location, login rule and
// the desktop marker.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { baseUrlOf, resolveTargetUrl } from '../../../frontend/src/splash.js';

const settings = { defaultAppUrl: 'https://app.ordano.app', hostedDomain: 'ordano.app' };

function storage(items = {}) {
  return { getItem: (key) => (Object.hasOwn(items, key) ? items[key] : null) };
}

const refused = {
  getItem() {
    throw new Error('SecurityError: storage is switched off');
  },
};

function resolve({ pageObject, local = storage(), session = storage() }) {
  const win = { localStorage: local, sessionStorage: session };
  if (pageObject !== undefined) win.__ORDANO_DESKTOP__ = pageObject;
  return resolveTargetUrl(win, baseUrlOf(win, settings.defaultAppUrl), settings);
}

const app = (appUrl) => ({ appUrl });
const remembered = (url) => storage({ 'ordano-desktop-last-url': url });
const home = app('https://app.ordano.app/home');
const homeTarget = 'https://app.ordano.app/home?od_desktop=1';

const cases = [
  // The base URL.
  ['no page object', {}, 'https://app.ordano.app/?od_desktop=1'],
  ['page object without appUrl', { pageObject: {} }, 'https://app.ordano.app/?od_desktop=1'],
  ['empty appUrl', { pageObject: app('') }, 'https://app.ordano.app/?od_desktop=1'],
  ['relative appUrl opens on the default origin', { pageObject: app('/jobs/today') }, 'https://app.ordano.app/jobs/today?od_desktop=1'],
  ['appUrl on any origin is used as it is', { pageObject: app('http://127.0.0.1:5173') }, 'http://127.0.0.1:5173/?od_desktop=1'],
  ['unparsable appUrl falls back to the default', { pageObject: app('https://exa mple.com/') }, 'https://app.ordano.app/?od_desktop=1'],
  ['appUrl with a bad port falls back to the default', { pageObject: app('https://staging.ordano.app:99999/') }, 'https://app.ordano.app/?od_desktop=1'],

  // The marker.
  [
    'od_desktop=0 and a second od_desktop pair become one od_desktop=1 in the first place',
    { pageObject: app('https://staging.ordano.app/a?od_desktop=0&x=1&od_desktop=2#top') },
    'https://staging.ordano.app/a?od_desktop=1&x=1#top',
  ],
  [
    'the query is written back form-urlencoded',
    { pageObject: app('https://app.ordano.app/search?q=a b&path=/x') },
    'https://app.ordano.app/search?q=a+b&path=%2Fx&od_desktop=1',
  ],

  // The login rule.
  ['/login without a token stays', { pageObject: app('/login') }, 'https://app.ordano.app/login?od_desktop=1'],
  ['/LOGIN/ without a token stays', { pageObject: app('/LOGIN/') }, 'https://app.ordano.app/LOGIN/?od_desktop=1'],
  ['/team/login without a token stays', { pageObject: app('/team/login') }, 'https://app.ordano.app/team/login?od_desktop=1'],
  [
    'empty tokens count as none',
    { pageObject: app('/login'), local: storage({ authToken: '' }), session: storage({ authToken: '' }) },
    'https://app.ordano.app/login?od_desktop=1',
  ],
  [
    'token in local storage skips the login page, dropping query and fragment',
    { pageObject: app('https://app.ordano.app/team/login?next=rota#f'), local: storage({ authToken: 't' }) },
    'https://app.ordano.app/?od_desktop=1',
  ],
  [
    'token in session storage skips the login page',
    { pageObject: app('/LOGIN/'), session: storage({ authToken: 't' }) },
    'https://app.ordano.app/?od_desktop=1',
  ],
  [
    'a token only counts on a login path',
    { pageObject: app('/loginx?a=1'), local: storage({ authToken: 't' }) },
    'https://app.ordano.app/loginx?a=1&od_desktop=1',
  ],
  [
    'a second trailing slash is no login path',
    { pageObject: app('/login//'), local: storage({ authToken: 't' }) },
    'https://app.ordano.app/login//?od_desktop=1',
  ],
  [
    'refused local storage keeps the login page and leaves session storage unread',
    { pageObject: app('/login'), local: refused, session: storage({ authToken: 't' }) },
    'https://app.ordano.app/login?od_desktop=1',
  ],
  [
    'refused session storage keeps the login page',
    { pageObject: app('/login'), session: refused },
    'https://app.ordano.app/login?od_desktop=1',
  ],

  // The remembered location.
  ['remembered URL on the app host is taken', { pageObject: home, local: remembered('https://app.ordano.app/jobs?x=1') }, 'https://app.ordano.app/jobs?x=1&od_desktop=1'],
  ['remembered URL on the bare domain, any case', { pageObject: home, local: remembered('HTTPS://ORDANO.APP/Rota') }, 'https://ordano.app/Rota?od_desktop=1'],
  [
    'accepted remembered URL wins over any appUrl',
    { pageObject: app('https://exa mple.com/'), local: remembered('https://app.ordano.app/chat') },
    'https://app.ordano.app/chat?od_desktop=1',
  ],
  ['remembered URL on another sub-domain', { pageObject: home, local: remembered('https://eu.ordano.app/jobs') }, homeTarget],
  ['remembered URL over http', { pageObject: home, local: remembered('http://app.ordano.app/jobs') }, homeTarget],
  ['remembered URL with a port after the domain', { pageObject: home, local: remembered('https://app.ordano.app:8443/jobs') }, homeTarget],
  ['remembered URL on a longer domain', { pageObject: home, local: remembered('https://app.ordano.app.example.com/jobs') }, homeTarget],
  ['remembered URL where the dot of the domain is another character', { pageObject: home, local: remembered('https://app.ordanoxapp/jobs') }, homeTarget],
  ['remembered URL without a path', { pageObject: home, local: remembered('https://app.ordano.app') }, homeTarget],
  ['remembered URL naming the domain later on', { pageObject: home, local: remembered('https://example.com/https://app.ordano.app/') }, homeTarget],
  ['remembered URL ending in /login/', { pageObject: home, local: remembered('https://app.ordano.app/login/') }, homeTarget],
  ['remembered URL ending in /Login', { pageObject: home, local: remembered('https://app.ordano.app/team/Login') }, homeTarget],
  ['empty remembered URL', { pageObject: home, local: remembered('') }, homeTarget],
  ['refused local storage ignores the remembered URL', { pageObject: home, local: refused }, homeTarget],
  [
    'remembered /login with a query is taken and keeps the login page without a token',
    { pageObject: home, local: remembered('https://app.ordano.app/login?next=/jobs') },
    'https://app.ordano.app/login?next=%2Fjobs&od_desktop=1',
  ],
  [
    'remembered /login with a fragment is taken and then skipped with a token',
    { pageObject: home, local: storage({ 'ordano-desktop-last-url': 'https://app.ordano.app/login#x', authToken: 't' }) },
    'https://app.ordano.app/?od_desktop=1',
  ],
];

for (const [name, input, expected] of cases) {
  test(`target: ${name}`, () => {
    assert.equal(resolve(input), expected);
  });
}

test('storage whose very access throws leaves the base URL and the login page', () => {
  const win = {
    __ORDANO_DESKTOP__: app('/login'),
    get localStorage() {
      throw new Error('SecurityError');
    },
    sessionStorage: storage({ authToken: 't' }),
  };
  assert.equal(resolveTargetUrl(win, baseUrlOf(win, settings.defaultAppUrl), settings), 'https://app.ordano.app/login?od_desktop=1');
});

test('the hosted domain in the remembered-URL test comes from the settings', () => {
  const win = { localStorage: remembered('https://app.example.test/jobs'), sessionStorage: storage() };
  const other = { defaultAppUrl: 'https://app.example.test', hostedDomain: 'example.test' };
  assert.equal(resolveTargetUrl(win, 'https://app.example.test', other), 'https://app.example.test/jobs?od_desktop=1');
  assert.equal(resolveTargetUrl(win, 'https://app.ordano.app', settings), 'https://app.ordano.app/?od_desktop=1');
});
