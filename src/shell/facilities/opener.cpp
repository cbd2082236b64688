/*
 * Passes URLs and file paths from pages to the backend, which opens or reveals them. A page's
 * request to open a URL must first pass the access check against the caller's grants, then takes
 * the same open_url that the shell's own code calls directly.
 */
#include "shell/facilities/opener.h"

#include "shell/acl/acl_check.h"
#include "shell/app.h"

namespace shell {

Result<void> OpenerFacility::open_url(const std::string& url) {
  // The pointer is null until start has run, so an earlier call gets an error instead of a null
  // dereference.
  if (!app_) return error("the opener has not started");
  return app_->backend().open_url(url);
}

CommandResult OpenerFacility::handle_command(const CommandCall& call) {
  if (call.command == "open_url") {
    if (!call.args.contains("url") || !call.args["url"].is_string()) return base::fail(std::string("\"url\" must be a text"));
    const std::string url = call.args["url"].get<std::string>();
    std::optional<std::string> with;
    // A value that is not a text counts as absent here, unlike "url", which is refused.
    if (call.args.contains("with") && call.args["with"].is_string()) with = call.args["with"].get<std::string>();
    auto allowed = check_open_url(call.app.context().access_control, call.grants, url, with);
    if (!allowed) return base::fail(allowed.error());
    if (auto opened = open_url(url); !opened) return base::fail(opened.error().message);
    return nlohmann::json(nullptr);
  }
  if (call.command == "reveal_item_in_dir") {
    if (!call.args.contains("path") || !call.args["path"].is_string())
      return base::fail(std::string("\"path\" must be a text"));
    if (auto shown = call.app.backend().reveal_in_file_manager(call.args["path"].get<std::string>()); !shown)
      return base::fail(shown.error().message);
    return nlohmann::json(nullptr);
  }
  return Facility::handle_command(call);
}

}  // namespace shell
