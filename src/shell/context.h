// The application context: the build-time record that the shell receives at start and owns
// from then on. Everything in it is fixed when the program is built, except the default
// window icon, which is read from the program itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/acl/access_control.h"
#include "shell/acl/permission_catalogue.h"
#include "shell/asset_store.h"
#include "shell/rgba_image.h"
#include "shell/semver.h"
#include "shell/shell_names.h"
#include "web/url.h"

namespace shell {

struct WindowConfig {
  std::string label;
};

struct ProductConfig {
  std::string product_name;
  std::string version;
  std::string identifier;  // reverse-domain; names the single-instance guard and the scheme registration
  ShellNames shell_names;
  web::Url dev_server_url;
  std::string frontend_location;
  std::vector<std::string> bundle_icons;
  std::unordered_map<std::string, nlohmann::json> facility_settings;  // facility name -> its settings
  std::vector<WindowConfig> windows;                                  // declared windows, made when the loop is ready
  bool page_script_api = false;
  std::optional<std::string> content_security_policy;
  std::optional<std::string> dev_content_security_policy;
  bool freeze_prototype = false;
  bool isolation = false;
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string_view authors;
  std::string_view description;
  std::string_view package_name;
};

struct ApplicationContext {
  ProductConfig product_config;
  PackageInfo package_info;
  std::optional<RgbaImage> default_window_icon;
  PermissionCatalogue permission_catalogue;
  AccessControlList access_control;
  AssetStore asset_store;
  // Script texts injected, in order, into the main frame of every web view before any page script.
  std::optional<std::vector<std::string>> page_api_scripts;
};

}  // namespace shell
