// The notification facility's page functions.
(function () {
  'use strict';
  const shell = window.__PAGE_API__;
  if (!shell || shell.notification) return;
  function show(options) {
    const o = typeof options === 'string' ? { title: options } : options;
    return shell.invoke('plugin:notification|notify', { options: o });
  }
  // The page's Notification raises desktop notifications through the facility.
  let permission = 'default';
  function Notification(title, options) {
    const o = Object.assign({}, options || {});
    o.title = title;
    shell.invoke('plugin:notification|notify', { options: o });
  }
  Object.defineProperty(Notification, 'permission', {
    enumerable: true,
    get: function () {
      return permission;
    },
    set: function () {
      throw new Error('Readonly property');
    },
  });
  Notification.requestPermission = function () {
    return shell.invoke('plugin:notification|request_permission', {}).then(function (reply) {
      permission = reply === 'prompt' || reply === 'prompt-with-rationale' ? 'default' : reply;
      return reply;
    });
  };
  Object.defineProperty(window, 'Notification', { value: Notification, writable: true, configurable: true });
  // The desktop shows notifications without asking the user.
  Promise.resolve().then(function () {
    permission = 'granted';
  });

  Object.defineProperty(shell, 'notification', {
    enumerable: true,
    value: Object.freeze({
      show: show,
      sendNotification: show,
      isPermissionGranted: function () {
        return shell.invoke('plugin:notification|is_permission_granted', {});
      },
      requestPermission: function () {
        return shell.invoke('plugin:notification|request_permission', {});
      },
    }),
  });
})();
