// The bridge's end in the page: this script runs in a script world of its own in the main
// frame, the only world from which the shell's message handler can be reached. Page script
// cannot see this world, and embedded frames have no way into it. The page API asks through
// events on its document; this script adds the key that the shell hands to each document of
// the main frame once it has committed, which no other document holds.
(function () {
  'use strict';
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.__MESSAGE_HANDLER__;
  const maxChars = __MAX_MESSAGE_CHARS__;
  const maxCommandChars = __MAX_COMMAND_CHARS__;
  const waiting = [];  // requests made before this document's key came

  function reply(id, text) {
    document.dispatchEvent(new CustomEvent('__BRIDGE_EVENTS__-reply', { detail: id + '\n' + text }));
  }
  function fail(id, text) {
    reply(id, JSON.stringify({ error: text }));
  }

  function send(id, command, args) {
    const key = globalThis.__bridgeKey;
    Promise.resolve(handler.postMessage({ key: key, cmd: command, args: args })).then(
      function (answer) { reply(id, typeof answer === 'string' ? answer : JSON.stringify({ error: 'the shell gave no answer' })); },
      function (e) { fail(id, 'the desktop shell did not answer: ' + String(e && e.message !== undefined ? e.message : e)); });
  }

  // A request is "<id>\n<command as JSON text>\n<arguments as JSON text>".
  function request(detail) {
    if (typeof detail !== 'string') return;
    const first = detail.indexOf('\n');
    if (first <= 0 || first > 20) return;
    const id = detail.slice(0, first);
    if (!/^[0-9]+$/.test(id)) return;
    if (detail.length > maxChars) {
      fail(id, 'a page command\'s message is ' + detail.length + ' characters; at most ' + maxChars + ' are taken');
      return;
    }
    const second = detail.indexOf('\n', first + 1);
    let command = null;
    if (second > first && second - first - 1 <= maxCommandChars + 2) {
      try {
        command = JSON.parse(detail.slice(first + 1, second));
      } catch (ignored) {}
    }
    if (typeof command !== 'string') {
      fail(id, 'a page command needs a "cmd" text of 1 to ' + maxCommandChars + ' characters');
      return;
    }
    if (!handler) {
      fail(id, 'the desktop shell cannot be reached from this page');
      return;
    }
    const args = detail.slice(second + 1);
    if (globalThis.__bridgeKey === undefined) waiting.push([id, command, args]);
    else send(id, command, args);
  }

  // The shell calls this (in this world) once the document has committed.
  globalThis.__bridgeKeyCame = function () {
    for (const w of waiting.splice(0)) send(w[0], w[1], w[2]);
  };

  document.addEventListener('__BRIDGE_EVENTS__-request', function (event) { request(event.detail); });
  // Whichever of the two scripts runs first, the page API learns that the bridge listens.
  document.addEventListener('__BRIDGE_EVENTS__-hello', function () {
    document.dispatchEvent(new CustomEvent('__BRIDGE_EVENTS__-ready'));
  });
  document.dispatchEvent(new CustomEvent('__BRIDGE_EVENTS__-ready'));
})();
