// The splash page in a window: its markup, the progress timeline and the hand-over.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SHELL_NAVIGATED, startSplash, STEP_TEXTS } from '../../../frontend/src/splash.js';
import { splashWindow, withRandom } from './page-harness.js';

const settings = { defaultAppUrl: 'https://app.ordano.app', hostedDomain: 'ordano.app' };

// One line per element: nesting, tag, classes, id, attributes, own text.
function outline(element, depth = 0) {
  const attrs = [...element.attributes]
    .filter((a) => a.name !== 'class' && a.name !== 'id')
    .map((a) => `${a.name}=${a.value}`);
  const text = [...element.childNodes]
    .filter((n) => n.nodeType === 3)
    .map((n) => n.data.trim())
    .join('');
  const line = [
    '. '.repeat(depth) + element.localName,
    ...[...element.classList].map((c) => `.${c}`),
    ...(element.id ? [`#${element.id}`] : []),
    ...attrs,
    ...(text ? [JSON.stringify(text)] : []),
  ].join(' ');
  return [line, ...[...element.children].flatMap((child) => outline(child, depth + 1))];
}

test('the page inserts the branded card, whatever appUrl says about the host', () => {
  const { win, dom } = splashWindow({ pageObject: { appUrl: 'http://127.0.0.1:5173/' } });
  startSplash(win, settings);
  const app = dom.window.document.getElementById('app');
  assert.equal(app.children.length, 1);
  assert.deepEqual(outline(app.firstElementChild), [
    'main .splash',
    '. div .splash__aurora aria-hidden=true',
    '. div .splash__orb .splash__orb--a aria-hidden=true',
    '. div .splash__orb .splash__orb--b aria-hidden=true',
    '. div .splash__card',
    '. . div .splash__mark aria-hidden=true',
    '. . . img src=/brand-mark.png alt=',
    '. . . span .splash__fallback "OD"',
    '. . . i .splash__ring',
    '. . p .splash__kicker "ORDANO DESKTOP"',
    '. . h1 "Welcome back"',
    '. . p .splash__sub "Loading your live workspace with a focused desktop experience."',
    '. . div .splash__progress role=progressbar aria-valuemin=0 aria-valuemax=100 aria-valuenow=12',
    '. . . div .splash__progress-track',
    '. . . . i #splash-fill',
    '. . . p .splash__step #splash-step "Preparing secure session"',
    '. . div .splash__dots aria-hidden=true',
    '. . . span',
    '. . . span',
    '. . . span',
    '. . p .splash__hint "Connecting to app.ordano.app"',
  ]);
  const dots = app.querySelector('.splash__dots');
  assert.equal(dots.childNodes.length, 3, 'no text between the dots');
});

test('a brand image that fails to load is hidden and leaves the initials', () => {
  const { win, dom } = splashWindow();
  startSplash(win, settings);
  const img = dom.window.document.querySelector('.splash__mark img');
  assert.notEqual(img.style.display, 'none');
  img.dispatchEvent(new dom.window.Event('error'));
  assert.equal(img.style.display, 'none');
  assert.equal(dom.window.document.querySelector('.splash__fallback').textContent, 'OD');
});

// Each random source drives the bar differently: slowest, fastest and a real one.
const randomSources = [
  ['always 0', () => 0],
  ['always just below 1', () => 0.999999],
  ['Math.random', null],
];

for (const [name, source] of randomSources) {
  test(`the bar stays at or below 96 until the finish, then shows 100% and hands over (${name})`, (t) => {
    if (source) {
      const original = Math.random;
      Math.random = source;
      t.after(() => {
        Math.random = original;
      });
    }
    const { win, dom, clock, navigations } = splashWindow();
    startSplash(win, settings);
    const fill = dom.window.document.getElementById('splash-fill');
    const step = dom.window.document.getElementById('splash-step');
    const progressbar = dom.window.document.querySelector('.splash__progress');

    let last = 8;
    for (let at = 180; at < 1800; at += 180) {
      clock.tick(180);
      assert.match(fill.style.width, /^[\d.]+%$/);
      const width = parseFloat(fill.style.width);
      assert.ok(width <= 96, `${width}% at ${at} ms`);
      assert.ok(width >= Math.min(96, last + 7), `the bar grew by at least 7 points at ${at} ms`);
      last = width;
    }
    if (source === randomSources[1][1]) assert.equal(fill.style.width, '96%');

    clock.tick(1799 - clock.now);
    assert.ok(parseFloat(fill.style.width) <= 96);
    clock.tick(1);
    assert.equal(fill.style.width, '100%');
    assert.equal(step.textContent, STEP_TEXTS[2]);

    clock.tick(219);
    assert.deepEqual(navigations, [], 'nothing happens before 2020 ms');
    clock.tick(1);
    assert.deepEqual(navigations, [['replace', 'https://app.ordano.app/?od_desktop=1']]);
    assert.equal(fill.style.width, '100%');
    assert.equal(step.textContent, STEP_TEXTS[2]);
    assert.equal(progressbar.getAttribute('aria-valuenow'), '12');

    clock.tick(5000);
    assert.equal(fill.style.width, '100%', 'no tick after the finish');
    assert.equal(navigations.length, 1);
  });
}

test('the step text changes only above 35 and above 70', (t) => {
  // 8 → 21.5 → 35 → 42 → 56 → 70 → 77: the bar lands exactly on both thresholds.
  withRandom(t, [0.8125, 0.8125, 0, 0.875, 0.875, 0]);
  const { win, dom, clock } = splashWindow();
  startSplash(win, settings);
  const fill = dom.window.document.getElementById('splash-fill');
  const step = dom.window.document.getElementById('splash-step');

  const seen = [];
  for (let i = 0; i < 6; i++) {
    clock.tick(180);
    seen.push([fill.style.width, step.textContent]);
  }
  assert.deepEqual(seen, [
    ['21.5%', STEP_TEXTS[0]],
    ['35%', STEP_TEXTS[0]],
    ['42%', STEP_TEXTS[1]],
    ['56%', STEP_TEXTS[1]],
    ['70%', STEP_TEXTS[1]],
    ['77%', STEP_TEXTS[2]],
  ]);
});

test('the finish shows the full bar and the third text even when no tick ran before it', () => {
  // A busy or throttled page can hold the repeating timer back past the finish.
  const { win, dom, clock, navigations } = splashWindow();
  win.setInterval = () => 1;
  win.clearInterval = () => {};
  startSplash(win, settings);
  clock.tick(1800);
  assert.equal(dom.window.document.getElementById('splash-fill').style.width, '100%');
  assert.equal(dom.window.document.getElementById('splash-step').textContent, STEP_TEXTS[2]);
  clock.tick(220);
  assert.equal(navigations.length, 1);
});

test('appUrl is read when the page starts, storage when it hands over', () => {
  const pageObject = { appUrl: 'https://staging.ordano.app/start' };
  const { win, clock, navigations } = splashWindow({ pageObject });
  startSplash(win, settings);
  pageObject.appUrl = 'https://changed.example.com/';

  clock.tick(1000);
  win.localStorage.setItem('ordano-desktop-last-url', 'https://app.ordano.app/login?next=jobs');
  win.sessionStorage.setItem('authToken', 'token');
  clock.tick(1020);
  assert.deepEqual(navigations, [['replace', 'https://app.ordano.app/?od_desktop=1']]);

  const second = splashWindow({ pageObject: { appUrl: 'https://staging.ordano.app/start' } });
  startSplash(second.win, settings);
  second.clock.tick(2020);
  assert.deepEqual(second.navigations, [['replace', 'https://staging.ordano.app/start?od_desktop=1']]);
});

test('the page never writes storage', () => {
  const { win, clock } = splashWindow({ pageObject: { appUrl: 'https://app.ordano.app/login' } });
  win.localStorage.setItem('authToken', 'token');
  startSplash(win, settings);
  clock.tick(2020);
  assert.deepEqual(Object.keys(win.localStorage), ['authToken']);
  assert.equal(win.sessionStorage.length, 0);
});

test('without the app element nothing is shown and the hand-over still comes at 2020 ms', () => {
  const { win, dom, clock, navigations } = splashWindow({ body: '<p id="other"></p>' });
  startSplash(win, settings);
  assert.equal(dom.window.document.body.innerHTML, '<p id="other"></p>');
  clock.tick(2019);
  assert.deepEqual(navigations, []);
  clock.tick(1);
  assert.deepEqual(navigations, [['replace', 'https://app.ordano.app/?od_desktop=1']]);
  assert.equal(dom.window.document.body.innerHTML, '<p id="other"></p>');
});

for (const at of [0, 1000, 2019]) {
  test(`a link the shell sent the window to at ${at} ms is left to load: the page does not hand over`, () => {
    const { win, clock, navigations } = splashWindow();
    startSplash(win, settings);
    clock.tick(at);
    win[SHELL_NAVIGATED] = true;
    clock.tick(5000);
    assert.deepEqual(navigations, []);
  });
}
