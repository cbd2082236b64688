// The opener facility's page functions.
(function () {
  'use strict';
  const shell = window.__ORDANO_SHELL__;
  if (!shell || shell.opener) return;
  Object.defineProperty(shell, 'opener', {
    enumerable: true,
    value: Object.freeze({
      openUrl: function (url, openWith) {
        return shell.invoke('plugin:opener|open_url', { url: url, with: openWith });
      },
      revealItemInDir: function (path) {
        return shell.invoke('plugin:opener|reveal_item_in_dir', { path: path });
      },
    }),
  });
})();
