// The shell's page API: how page script calls page commands and hears the shell's events.
// Installed once per document, before any page script, in the main frame only.
(function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__ORDANO_SHELL__')) return;

  // Known only to this script in the main frame; the shell takes page commands only with it.
  const bridgeKey = '__ORDANO_BRIDGE_KEY__';
  const callbacks = new Map();
  let nextCallbackId = 1;

  function bridge() {
    const handlers = window.webkit && window.webkit.messageHandlers;
    return handlers && handlers.ordano;
  }

  // Calls a page command ("plugin:<facility>|<command>") with an arguments object. The
  // promise settles with the command's result, or fails with the shell's error text.
  function invoke(cmd, args) {
    const channel = bridge();
    if (!channel) return Promise.reject(new Error('the desktop shell cannot be reached from this page'));
    let message;
    try {
      message = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args, key: bridgeKey });
    } catch (e) {
      return Promise.reject(new Error('page command arguments cannot be sent: ' + e.message));
    }
    return Promise.resolve(channel.postMessage(message)).then(function (reply) {
      const answer = typeof reply === 'string' ? JSON.parse(reply) : reply;
      if (answer && answer.error !== undefined) throw answer.error;
      return answer ? answer.ok : undefined;
    });
  }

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
  Object.defineProperty(window, '__ORDANO_SHELL__', { value: shell, enumerable: false });
})();
