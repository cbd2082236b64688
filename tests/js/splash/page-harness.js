// A window for the splash script: a real DOM and real storage from jsdom, timers from a fake
// clock, and a location that records how the page leaves (jsdom cannot navigate).
import { JSDOM } from 'jsdom';
import FakeTimers from '@sinonjs/fake-timers';

export function splashWindow({ body = '<div id="app"></div>', pageObject } = {}) {
  const dom = new JSDOM(`<!doctype html><html><body>${body}</body></html>`, { url: 'http://localhost/' });
  const clock = FakeTimers.createClock();
  const navigations = [];
  const win = {
    document: dom.window.document,
    localStorage: dom.window.localStorage,
    sessionStorage: dom.window.sessionStorage,
    setInterval: clock.setInterval,
    clearInterval: clock.clearInterval,
    setTimeout: clock.setTimeout,
    clearTimeout: clock.clearTimeout,
    location: {
      replace: (url) => navigations.push(['replace', url]),
      assign: (url) => navigations.push(['assign', url]),
      set href(url) {
        navigations.push(['href', url]);
      },
    },
  };
  if (pageObject !== undefined) win.__ORDANO_DESKTOP__ = pageObject;
  return { win, dom, clock, navigations };
}

// Math.random answers from the list in turn (then 0), for bars that must land on exact values.
export function withRandom(t, values) {
  const original = Math.random;
  let next = 0;
  Math.random = () => (next < values.length ? values[next++] : 0);
  t.after(() => {
    Math.random = original;
  });
}
