#include "app/setup.h"

#include <string>

#include "app/app_menu.h"
#include "app/deep_links.h"
#include "app/init_script.h"
#include "shell/facilities/deep_link.h"
#include "shell/local_assets.h"

namespace ordano {

shell::WindowSpec main_window_spec(const shell::App& app) {
  shell::WindowSpec spec;
  spec.label = shell::main_window_label;
  spec.url = shell::local_url(app.context().product_config.shell_names.local_scheme, "index.html");
  spec.title = "Ordano";
  spec.inner_width = 1440;
  spec.inner_height = 900;
  spec.min_inner_width = 1100;
  spec.min_inner_height = 700;
  spec.resizable = true;
  spec.centered = true;
  spec.init_scripts = {build_init_script()};
  return spec;
}

base::Result<void, std::string> setup_app(shell::App& app) {
  auto menu = build_app_menu(app);
  if (!menu) return base::fail(menu.error());
  if (auto set = app.set_app_menu(menu.value()); !set) return base::fail(set.error());

  auto* deep_link = app.facility_as<shell::DeepLinkFacility>("deep-link");
  std::optional<std::vector<std::string>> launch_urls;
  if (deep_link) {
    base::ignore(deep_link->register_scheme("ordano"));
    deep_link->on_new_url([&app](const shell::Event& event) { on_deep_link_urls(app, event); });
    launch_urls = deep_link->launch_urls();
  }

  auto window = app.create_window(main_window_spec(app));
  if (!window) return base::fail(window.error());

  // A link that starts the program takes the user to its place: it is handed over once
  // window "main" shows its first document, so that its location change replaces the
  // splash page instead of being lost before anything has loaded.
  if (launch_urls)
    app.once_document_started(window.value().id(), [&app, urls = std::move(*launch_urls)] {
      for (const std::string& url : urls) handle_deep_link(app, url);
    });
  return {};
}

}  // namespace ordano
