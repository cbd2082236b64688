// The notification facility's page functions.
(function () {
  'use strict';
  const shell = window.__ORDANO_SHELL__;
  if (!shell || shell.notification) return;
  function show(options) {
    const o = typeof options === 'string' ? { title: options } : options;
    return shell.invoke('plugin:notification|notify', { options: o });
  }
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
