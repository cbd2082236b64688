// The opener facility's page functions.
(function () {
  'use strict';
  const shell = window.__PAGE_API__;
  if (!shell || shell.opener) return;
  // Links meant for a new window, or clicked with Ctrl or Shift, open in the default
  // browser instead of leaving the application.
  const external = ['http:', 'https:', 'mailto:', 'tel:'];
  function nearestAnchor(event) {
    const path = typeof event.composedPath === 'function' ? event.composedPath() : [event.target];
    for (const node of path) {
      if (node && node.nodeType === 1 && String(node.tagName).toUpperCase() === 'A') return node;
    }
    return null;
  }
  function targetOf(anchor) {
    const own = anchor.getAttribute('target');
    if (own !== null) return own;
    const base = document.querySelector('base[target]');
    return base ? base.getAttribute('target') : '';
  }
  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = nearestAnchor(event);
    if (!anchor || !anchor.href) return;
    if (targetOf(anchor) !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(anchor.href);
    } catch (ignored) {
      return;
    }
    if (external.indexOf(url.protocol) === -1) return;
    event.preventDefault();
    shell.invoke('plugin:opener|open_url', { url: url.href });
  });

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
