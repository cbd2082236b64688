/*
 * Assembles the fixed data the shell starts with: names, product settings, package details,
 * assets, the window icon and the access-control list. build_application_context fills one context
 * field by field, and some later fields are computed from earlier ones, so the order of its steps
 * matters. A built-in text that does not parse goes through unexpected, which ends the process,
 * while an icon that cannot be loaded does not stop the build.
 */
#include "context/application_context.h"

#include <string>

#include "build_settings.h"
#include "context/default_window_icon.h"
#include "context/grants.h"
#include "context/permission_tables.h"
#include "shell/fatal.h"
#include "shell/page_scripts.h"

namespace ordano {
namespace {

// Linux desktops give no system icon size to a program before its windowing runtime
// exists; 32 is the size they draw window icons at.
constexpr int system_icon_size = 32;

// Takes the description as text, so a caller can pass a parser's own error or, where it has none,
// a phrase of its own. Because it does not return, callers may use the parsed value right after
// their check.
[[noreturn]] void unexpected(const std::string& what, const std::string& description) {
  shell::fatal("called unwrap on an unexpected error result: " + what + ": " + description +
               " (application configuration, src/context/application_context.cpp)");
}

}  // namespace

shell::ShellNames make_shell_names() {
  shell::ShellNames names;
  names.program = build_settings::PROGRAM_NAME;
  names.local_scheme = "ordano-app";
  names.data_folder = "ordano-desktop";
  names.program_file = "ordano-desktop";
  names.message_handler = "ordano";
  names.page_api = "__ORDANO_SHELL__";
  names.bridge_events = "ordano-bridge";
  return names;
}

shell::ProductConfig make_product_config() {
  shell::ProductConfig config;
  config.product_name = build_settings::PRODUCT_NAME;
  config.version = build_settings::VERSION;
  config.identifier = build_settings::APP_IDENTIFIER;
  config.shell_names = make_shell_names();
  auto dev_server = web::parse_url("http://localhost:1420/");
  if (!dev_server) unexpected("development server address", "not a URL");
  config.dev_server_url = std::move(*dev_server);
  config.frontend_location = "../dist";
  config.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                         "icons/icon.ico"};
  // Builds {"desktop":{"schemes":["ordano"]}}, stored under "deep-link". The explicit array and
  // object calls fix the kind of each JSON value instead of leaving it to be inferred from the
  // braces.
  nlohmann::json schemes = nlohmann::json::array({"ordano"});
  nlohmann::json desktop = nlohmann::json::object({{"schemes", schemes}});
  config.facility_settings.emplace("deep-link", nlohmann::json::object({{"desktop", desktop}}));
  config.windows = {};
  config.page_script_api = true;
  config.content_security_policy = std::nullopt;
  config.dev_content_security_policy = std::nullopt;
  config.freeze_prototype = false;
  config.isolation = false;
  return config;
}

shell::PackageInfo make_package_info() {
  // This text is separate from the build_settings::VERSION that make_product_config uses; changing
  // one leaves the other as it was.
  auto version = shell::parse_semver("0.1.0");
  if (!version) unexpected("package version", version.error());
  return shell::PackageInfo{"Ordano", std::move(version).value(), "Kestrane Labs",
                            "Ordano native desktop wrapper (macOS / Windows)", "ordano-desktop"};
}

shell::ApplicationContext build_application_context(shell::AssetTables assets) {
  shell::ApplicationContext context;
  context.product_config = make_product_config();
  context.asset_store = shell::AssetStore(assets);
  context.default_window_icon = load_default_window_icon(embedded_icon_group(), system_icon_size);
  context.package_info = make_package_info();
  context.permission_catalogue = build_permission_catalogue();
  // Resolves against the catalogue stored in the context one step earlier, so that assignment must
  // stay above this call.
  auto access_control = build_access_control(context.permission_catalogue);
  if (!access_control) unexpected("access-control grants", access_control.error());
  context.access_control = std::move(access_control).value();
  // Reads the shell names out of product_config, which must therefore be filled by now.
  context.page_api_scripts = shell::page_api_bundles(context.product_config.shell_names);
  return context;
}

}  // namespace ordano
