/*
 * Builds shell applications on a fake platform and hands back the app together with a handle to
 * that platform. Options flow into a context and a builder, which meet the fake backend only in
 * the final build call. The preset for the full application goes through the same path, so both
 * kinds of app are put together in one order.
 */
#include "support/fake_app.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "context/application_context.h"
#include "shell/builder.h"
#include "shell/facilities/deep_link.h"
#include "shell/facilities/opener.h"

shell::ShellNames test_names() { return ordano::make_shell_names(); }

shell::ApplicationContext test_context(std::string identifier) {
  shell::ApplicationContext context;
  context.product_config.identifier = std::move(identifier);
  context.product_config.shell_names = test_names();
  return context;
}

shell::WindowSpec window_labelled(std::string label, std::string url) {
  shell::WindowSpec spec;
  spec.label = std::move(label);
  spec.url = std::move(url);
  return spec;
}

shell::Result<FakeApp> build_fake_app(FakeAppOptions options) {
  auto [backend, platform] = shell::fake::make_fake_backend();
  // Arguments go in before the prepare hook runs, so the hook sees them and can still replace
  // them.
  if (options.argv) platform->argv = std::move(*options.argv);
  if (options.prepare) options.prepare(*platform);
  shell::ApplicationContext context = test_context(std::move(options.identifier));
  if (options.deep_link)
    context.product_config.facility_settings.emplace("deep-link",
                                                     nlohmann::json::parse(R"({"desktop":{"schemes":["ordano"]}})"));
  // This assignment replaces the whole list, so it has to precede the loop below, which appends to
  // it; the other way round, the granted keys would be lost.
  context.access_control = std::move(options.access_control);
  for (const std::string& key : options.granted) {
    shell::GrantEntry entry{shell::LocalOrigin{}, {shell::LabelPattern("main")}, {}, std::nullopt};
    // A key already present in access_control keeps its entries and gains one more.
    context.access_control.allowed[key].push_back(std::move(entry));
  }
  shell::Builder builder = options.builder ? options.builder() : shell::Builder();
  if (options.opener) builder.facility(std::make_unique<shell::OpenerFacility>());
  if (options.deep_link) builder.facility(std::make_unique<shell::DeepLinkFacility>());
  if (options.on_menu_event) builder.on_menu_event(std::move(options.on_menu_event));
  auto built = std::move(builder).build(std::move(context), std::move(backend));
  // A failed build is passed on as an error, and the platform handle is dropped with it.
  if (!built.ok()) return base::fail(std::move(built).error());
  return FakeApp{std::move(built).value(), platform};
}

FakeApp make_fake_app(std::vector<std::string> argv, std::function<void(shell::fake::FakePlatform&)> prepare) {
  FakeAppOptions options;
  options.identifier = "app.ordano.desktop";
  options.argv = std::move(argv);
  options.prepare = std::move(prepare);
  options.opener = true;
  options.deep_link = true;
  return build_fake_app(std::move(options)).value();
}
