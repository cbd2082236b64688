// Page arguments. A web view has its window's label; {label?} means the caller's own when
// absent. Positions and sizes are physical pixels.
//
//   command                   arguments                                    result
//   create_webview_window     {label, url?, title?, width?, height?,       the new window's label
//                              minWidth?, minHeight?, resizable?, center?}
//   get_all_webviews          {}                                           [{label, windowLabel}]
//   webview_position          {label?}                                     {x, y} inside its window
//   webview_size              {label?}                                     {width, height}
//   internal_toggle_devtools  {label?}                                     null
//
// create_webview_window: `url` is an http or https address, or a page of this program's own
// (a path such as "index.html"; the default). Sizes are logical pixels, 800 × 600 unless given.
// The new window's pages get the page API but no grants: the bridge lets only window
// "main" through.
#include "shell/facilities/webview_commands.h"

#include "shell/app.h"
#include "shell/facilities/command_args.h"
#include "shell/facilities/window_commands.h"
#include "shell/facilities/window_target.h"
#include "shell/local_assets.h"
#include "web/url.h"

namespace shell {
namespace {

// The error text in side_arg spells this number out, so the two must change together.
constexpr double kMaxWindowSide = 16384;

bool is_valid_label(std::string_view label) {
  if (label.empty()) return false;
  for (char c : label) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '/' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

ArgResult<std::string> window_url(const std::optional<std::string>& given, std::string_view local_scheme) {
  if (!given) return local_url(local_scheme, "index.html");
  if (auto url = web::parse_url(*given)) {
    const std::string_view scheme = url->scheme();
    if (scheme == "http" || scheme == "https" || scheme == local_scheme) return url->href();
    return base::fail("a new window opens http, https or this program's own pages, not \"" + std::string(scheme) + ":\"");
  }
  std::string_view path = *given;
  while (path.starts_with('/')) path.remove_prefix(1);
  auto local = web::parse_url(local_url(local_scheme, path));
  if (!local) return base::fail("\"" + *given + "\" is neither an address nor a page of this program");
  return local->href();
}

// There are three outcomes: an error, an empty optional when the page gave no value, or a number
// in range. 0 is refused, 0.5 and 16384 pass, 16385 is refused.
ArgResult<std::optional<double>> side_arg(const nlohmann::json& args, std::string_view name) {
  auto side = optional_number_arg(args, name);
  if (!side) return side;
  if (*side && (**side <= 0 || **side > kMaxWindowSide))
    return base::fail("\"" + std::string(name) + "\" must be more than 0 and at most 16384");
  return side;
}

CommandResult create_webview_window(const CommandCall& call) {
  auto label = text_arg(call.args, "label");
  auto url = optional_text_arg(call.args, "url");
  auto title = optional_text_arg(call.args, "title");
  auto width = side_arg(call.args, "width");
  auto height = side_arg(call.args, "height");
  auto min_width = side_arg(call.args, "minWidth");
  auto min_height = side_arg(call.args, "minHeight");
  auto resizable = optional_bool_arg(call.args, "resizable");
  auto center = optional_bool_arg(call.args, "center");
  for (const auto* text : {&url, &title})
    if (!*text) return base::fail(text->error());
  for (const auto* side : {&width, &height, &min_width, &min_height})
    if (!*side) return base::fail(side->error());
  if (!resizable) return base::fail(resizable.error());
  if (!center) return base::fail(center.error());
  if (!label) return base::fail(label.error());
  if (!is_valid_label(*label))
    return base::fail("\"" + *label + "\" is not a window label: letters, digits, \"-\", \"/\", \":\" and \"_\" only");
  auto address = window_url(*url, call.app.context().product_config.shell_names.local_scheme);
  if (!address) return base::fail(address.error());

  WindowSpec spec;
  spec.label = *label;
  spec.url = std::move(address).value();
  spec.title = title->value_or("");
  spec.inner_width = width->value_or(spec.inner_width);
  spec.inner_height = height->value_or(spec.inner_height);
  spec.min_inner_width = *min_width;
  spec.min_inner_height = *min_height;
  spec.resizable = resizable->value_or(true);
  spec.centered = center->value_or(true);
  auto made = call.app.create_window(std::move(spec));
  if (!made) return base::fail(made.error());
  return nlohmann::json(made->label());
}

CommandResult get_all_webviews(const CommandCall& call) {
  if (!call.app.backend().is_main_thread()) return base::fail("web views answer on the main thread only");
  nlohmann::json list = nlohmann::json::array();
  for (WindowId id : call.app.backend().window_ids())
    if (auto labels = call.app.labels_of(id))
      list.push_back({{"label", labels->webview}, {"windowLabel", labels->window}});
  return list;
}

// The geometry covers the window and its web view; this command and webview_size each pick out the
// web view's part, and a failed lookup ends in its error.
CommandResult webview_position(const CommandCall& call) {
  auto geometry = geometry_of(call);
  if (!geometry) return base::fail(geometry.error());
  return position_json(geometry->webview_position);
}

CommandResult webview_size(const CommandCall& call) {
  auto geometry = geometry_of(call);
  if (!geometry) return base::fail(geometry.error());
  return size_json(geometry->webview_size);
}

CommandResult toggle_devtools(const CommandCall& call) {
  // The target is settled first, so a label that leads to no window fails before the backend is
  // asked to toggle anything.
  auto window = target_window(call);
  if (!window) return base::fail(window.error());
  return done(call.app.backend().toggle_devtools(window->id()));
}

// Shared by the three commands whose sole argument is the label. It must stay above kCommands:
// both are filled at program start in the order they are defined, and the table reads this list.
const std::vector<std::string_view> kLabel{"label"};

const CommandEntry kCommands[] = {
    {"create_webview_window",
     {"label", "url", "title", "width", "height", "minWidth", "minHeight", "resizable", "center"},
     create_webview_window},
    {"get_all_webviews", {}, get_all_webviews},
    {"internal_toggle_devtools", kLabel, toggle_devtools},
    {"webview_position", kLabel, webview_position},
    {"webview_size", kLabel, webview_size},
};

}  // namespace

std::span<const CommandEntry> WebviewFacility::commands() const { return kCommands; }

}  // namespace shell
