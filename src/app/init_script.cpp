/*
 * Composes the script that introduces the desktop shell to the pages, by putting the start URL
 * into a fixed JavaScript template. The URL comes from the environment or, failing that, from the
 * build settings.
 */
#include "app/init_script.h"

#include "app/environment.h"
#include "build_settings.h"
#include "web/json_string.h"

namespace ordano {

// The insertion point stands without quotes because the inserted JSON string brings its own.
// Inside notify the shell object is looked up at each call, so it need not exist yet when this
// script runs; notification.show is tried before the plain invoke.
const std::string_view INIT_SCRIPT_TEMPLATE = R"js((function () {
  try {
    var nav = window.navigator || {};
    var platform = nav.platform ? String(nav.platform) : '';
    var agent = nav.userAgent ? String(nav.userAgent) : '';
    var mac = platform.toLowerCase().indexOf('mac') !== -1 || agent.indexOf('Mac') !== -1;
    window.__ORDANO_DESKTOP__ = {
      platform: mac ? 'macos' : 'windows',
      version: '0.1.0',
      appUrl: __ORDANO_APP_URL__,
      deepLinkScheme: 'ordano'
    };
    // The marker is only a hint for the pages; storage may be disabled or full.
    try {
      window.sessionStorage.setItem('ordano-desktop-shell', '1');
      window.localStorage.setItem('ordano-desktop-shell', '1');
    } catch (ignored) {}
    document.documentElement.dataset.ordanoDesktop = '1';
    document.documentElement.classList.add('ordano-desktop');
    window.__ORDANO_DESKTOP__.notify = function (title, body) {
      try {
        var api = window.__ORDANO_SHELL__;
        if (api && api.notification && typeof api.notification.show === 'function') {
          return api.notification.show({ title: title, body: body });
        }
        if (api && typeof api.invoke === 'function') {
          return api.invoke('plugin:notification|notify', { title: title, body: body });
        }
      } catch (ignored) {}
      return undefined;
    };
  } catch (ignored) {}
})();
)js";

std::string init_script_for(std::string_view app_url) {
  auto quoted = web::json_string(app_url);
  // A text that has no JSON form falls back to the built-in URL, so the script still gets a string
  // literal.
  if (!quoted) quoted = web::json_string(build_settings::DEFAULT_APP_URL);
  std::string script(INIT_SCRIPT_TEMPLATE);
  // Only the first occurrence is replaced, and the template must contain one: otherwise find
  // returns npos and replace throws std::out_of_range.
  script.replace(script.find(init_script_insertion_point), init_script_insertion_point.size(), *quoted);
  return script;
}

std::string build_init_script() {
  return init_script_for(read_environment("ORDANO_DESKTOP_URL").value_or(build_settings::DEFAULT_APP_URL));
}

}  // namespace ordano
