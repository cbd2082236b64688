// The shell's page API: how page script calls page commands and hears the shell's events.
// Installed once per document, before any page script, in the main frame only. The names
// in capitals between double underscores are the product's, filled in when the shell builds
// its scripts.
(function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__PAGE_API__')) return;

  // The bridge listens in a script world of its own; this document reaches it only through
  // events on the document, and hears back the same way.
  const pending = new Map();
  let nextRequest = 1;
  let bridgeListens = false;
  const unsent = [];

  document.addEventListener('__BRIDGE_EVENTS__-reply', function (event) {
    const detail = event.detail;
    if (typeof detail !== 'string') return;
    const newline = detail.indexOf('\n');
    const id = Number(detail.slice(0, newline));
    const settle = pending.get(id);
    if (!settle) return;
    pending.delete(id);
    settle(detail.slice(newline + 1));
  });
  document.addEventListener('__BRIDGE_EVENTS__-ready', function () {
    bridgeListens = true;
    for (const request of unsent.splice(0)) post(request[1]);
  });

  function noBridge() {
    if (bridgeListens) return;
    const error = JSON.stringify({ error: 'the desktop shell cannot be reached from this page' });
    for (const request of unsent.splice(0)) {
      const settle = pending.get(request[0]);
      pending.delete(request[0]);
      if (settle) settle(error);
    }
  }

  function post(request) {
    document.dispatchEvent(new CustomEvent('__BRIDGE_EVENTS__-request', { detail: request }));
  }

  // Calls a page command ("plugin:<facility>|<command>") with an arguments object. The
  // promise settles with the command's result, or fails with the shell's error text.
  function invoke(cmd, args) {
    let request;
    const id = nextRequest++;
    try {
      const command = JSON.stringify(String(cmd));
      const text = JSON.stringify(args === undefined ? {} : args);
      // The bridge takes no more than this (bridge_world.js says the same); told here at once.
      const length = String(id).length + command.length + text.length + 2;
      if (length > __MAX_MESSAGE_CHARS__)
        return Promise.reject('a page command\'s message is ' + length + ' characters; at most __MAX_MESSAGE_CHARS__ are taken');
      request = id + '\n' + command + '\n' + text;
    } catch (e) {
      return Promise.reject(new Error('page command arguments cannot be sent: ' + e.message));
    }
    return new Promise(function (resolve, reject) {
      pending.set(id, function (reply) {
        let answer;
        try {
          answer = JSON.parse(reply);
        } catch (e) {
          reject(new Error('the desktop shell answered with something other than JSON'));
          return;
        }
        if (answer && answer.error !== undefined) reject(answer.error);
        else resolve(answer ? answer.ok : undefined);
      });
      if (bridgeListens) {
        post(request);
      } else {
        unsent.push([id, request]);
        document.dispatchEvent(new CustomEvent('__BRIDGE_EVENTS__-hello'));
        // The bridge's script runs at the start of the document like this one, so by the
        // next task it has answered; if it has not, there is none, and nothing is left pending.
        if (!bridgeListens) setTimeout(noBridge, 0);
      }
    });
  }

  const callbacks = new Map();
  let nextCallbackId = 1;

  // Registers a function that the shell may call later by number (events, channels).
  function transformCallback(fn, once) {
    const id = nextCallbackId++;
    callbacks.set(id, function (payload) {
      if (once) callbacks.delete(id);
      return fn(payload);
    });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  // The shell runs this to deliver to a registered function.
  function runCallback(id, payload) {
    const fn = callbacks.get(id);
    if (fn) fn(payload);
  }

  function listen(event, handler, options) {
    const target = options && options.target !== undefined ? options.target : { kind: 'Any' };
    const id = transformCallback(handler, false);
    return invoke('plugin:event|listen', { event: event, target: target, handler: id }).then(function (eventId) {
      return function unlisten() {
        unregisterCallback(id);
        return invoke('plugin:event|unlisten', { event: event, eventId: eventId });
      };
    });
  }

  function once(event, handler, options) {
    let stop = null;
    return listen(event, function (e) {
      if (stop) stop();
      handler(e);
    }, options).then(function (unlisten) {
      stop = unlisten;
      return unlisten;
    });
  }

  function emit(event, payload) {
    return invoke('plugin:event|emit', { event: event, payload: payload });
  }

  function emitTo(target, event, payload) {
    return invoke('plugin:event|emit_to', { target: target, event: event, payload: payload });
  }

  // The facilities' page functions join this object as members of their own.
  const shell = {};
  const members = {
    invoke: invoke,
    transformCallback: transformCallback,
    unregisterCallback: unregisterCallback,
    runCallback: runCallback,
    event: Object.freeze({ listen: listen, once: once, emit: emit, emitTo: emitTo }),
  };
  for (const name of Object.keys(members)) {
    Object.defineProperty(shell, name, { value: members[name], enumerable: true });
  }
  Object.defineProperty(window, '__PAGE_API__', { value: shell, enumerable: false });
})();
