#include "shell/builder.h"

#include <algorithm>
#include <utility>

#include "shell/bridge.h"
#include "shell/facilities/app_info.h"
#include "shell/facilities/event_commands.h"
#include "shell/facilities/image_commands.h"
#include "shell/facilities/menu_commands.h"
#include "shell/facilities/opener.h"
#include "shell/facilities/path_commands.h"
#include "shell/facilities/resources_commands.h"
#include "shell/facilities/webview_commands.h"
#include "shell/facilities/window_commands.h"

namespace shell {

std::vector<std::string> builtin_facility_names() {
  return {"path", "event", "window", "webview", "app", "resources", "image", "menu", "channel"};
}

Builder& Builder::facility(std::unique_ptr<Facility> facility) {
  // The comparison reads the new facility's name, so it has to come before the move below, which
  // leaves the pointer null.
  std::erase_if(facilities_, [&](const auto& f) { return f->name() == facility->name(); });
  facilities_.push_back(std::move(facility));
  return *this;
}

Builder& Builder::setup(SetupStep step) {
  setup_ = std::move(step);
  return *this;
}

Builder& Builder::on_menu_event(MenuListener listener) {
  menu_listeners_.push_back(std::move(listener));
  return *this;
}

// Lists only what was registered on this builder; build() adds the built-in facilities to a list
// of its own.
std::vector<std::string> Builder::facility_names() const {
  std::vector<std::string> names;
  for (const auto& f : facilities_) names.push_back(f->name());
  return names;
}

Result<std::unique_ptr<App>> Builder::build(ApplicationContext context, std::unique_ptr<Backend> backend) && {
  std::vector<std::unique_ptr<Facility>> all;
  for (const std::string& name : builtin_facility_names()) {
    if (name == "event")
      all.push_back(std::make_unique<EventFacility>());
    else if (name == "app")
      all.push_back(std::make_unique<AppInfoFacility>());
    else if (name == "path")
      all.push_back(std::make_unique<PathFacility>());
    else if (name == "window")
      all.push_back(std::make_unique<WindowFacility>());
    else if (name == "webview")
      all.push_back(std::make_unique<WebviewFacility>());
    else if (name == "resources")
      all.push_back(std::make_unique<ResourcesFacility>());
    else if (name == "image")
      all.push_back(std::make_unique<ImageFacility>());
    else if (name == "menu")
      all.push_back(std::make_unique<MenuFacility>());
    else
      all.push_back(std::make_unique<Facility>(name));
  }
  for (auto& f : facilities_) all.push_back(std::move(f));

  auto app = std::make_unique<App>(std::move(context), std::move(backend), std::move(all), std::move(setup_),
                                   std::move(menu_listeners_));

  const ApplicationContext& ctx = app->context();
  RuntimeConfig runtime;
  runtime.application_id = ctx.product_config.identifier;
  runtime.product_name = ctx.product_config.product_name;
  runtime.names = ctx.product_config.shell_names;
  runtime.default_window_icon = ctx.default_window_icon;
  runtime.serve_local = [&store = ctx.asset_store](std::string_view path) { return serve_local_asset(store, path); };
  if (ctx.product_config.page_script_api && ctx.page_api_scripts)
    runtime.page_scripts.assign(ctx.page_api_scripts->begin(), ctx.page_api_scripts->end());
  App* a = app.get();
  runtime.events.window_closed = [a](WindowId id) { a->on_window_closed(id); };
  runtime.events.menu_item_chosen = [a](std::string id) { a->dispatch_menu_event({std::move(id)}); };
  runtime.events.document_started = [a](WindowId id) { a->on_document_started(id); };
  runtime.events.link_not_shown = [a](WindowId, std::string url) { follow_unshown_link(*a, url); };
  runtime.events.page_message = [a](const PageMessage& message) { return answer_page_message(*a, message); };
  if (auto made = app->backend().create_runtime(runtime); !made) return base::fail(made.error());

  for (const auto& f : app->facilities_) {
    auto started = f->start(*app);
    if (!started) return base::fail("facility \"" + f->name() + "\" failed to start: " + started.error());
    if (started.value() == Started::handed_over) return std::unique_ptr<App>();
  }
  return app;
}

}  // namespace shell
