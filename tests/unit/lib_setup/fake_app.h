// An application on the fake backend with the system's facilities registered.
#pragma once

#include "app/deep_links.h"
#include "app/menu_routing.h"
#include "app/setup.h"
#include "context/application_context.h"
#include "shell/builder.h"
#include "shell/facilities/deep_link.h"
#include "shell/facilities/opener.h"
#include "shell/fake/fake_backend.h"

struct FakeApp {
  std::unique_ptr<shell::App> app;
  // Kept by the test after the backend has moved into the application, to read recorded calls and
  // trigger events.
  std::shared_ptr<shell::fake::FakePlatform> platform;
};

inline FakeApp make_fake_app(std::vector<std::string> argv = {"/opt/ordano/ordano-desktop"},
                             std::function<void(shell::fake::FakePlatform&)> prepare = nullptr) {
  auto [backend, platform] = shell::fake::make_fake_backend();
  platform->argv = std::move(argv);
  if (prepare) prepare(*platform);
  shell::ApplicationContext context;
  context.product_config.identifier = "app.ordano.desktop";
  context.product_config.shell_names = ordano::make_shell_names();
  context.product_config.facility_settings.emplace(
      "deep-link", nlohmann::json::parse(R"({"desktop":{"schemes":["ordano"]}})"));
  shell::Builder builder;
  builder.facility(std::make_unique<shell::OpenerFacility>());
  builder.facility(std::make_unique<shell::DeepLinkFacility>());
  auto app = std::move(builder).build(std::move(context), std::move(backend));
  return {std::move(app).value(), platform};
}
