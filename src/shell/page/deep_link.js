// The deep-link facility's page functions.
(function () {
  'use strict';
  const shell = window.__PAGE_API__;
  if (!shell || shell.deepLink) return;
  Object.defineProperty(shell, 'deepLink', {
    enumerable: true,
    value: Object.freeze({
      // The links this launch was started with, or null.
      getCurrent: function () {
        return shell.invoke('plugin:deep-link|get_current', {});
      },
      // Calls handler with the list of links of every "deep-link://new-url" event.
      onOpenUrl: function (handler) {
        return shell.event.listen('deep-link://new-url', function (event) {
          handler(event.payload);
        });
      },
    }),
  });
})();
