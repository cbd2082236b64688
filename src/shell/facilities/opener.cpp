/*
 * Hands URLs and file locations to the desktop through the application's backend. The page
 * commands check their arguments first, and a URL must also pass the access check against the
 * caller's grants; OpenerFacility::open_url goes to the backend without that check.
 * follow_unshown_link picks the way for a followed link by its scheme alone.
 */
#include "shell/facilities/opener.h"

#include <filesystem>

#include "shell/acl/acl_check.h"
#include "shell/app.h"
#include "shell/facilities/command_args.h"
#include "shell/facilities/deep_link.h"
#include "shell/facilities/single_instance.h"

namespace shell {
namespace {

// Lowers ASCII letters only, whatever the locale: "TEL:123" gives "tel", and a text without a
// colon gives "".
std::string lower_scheme(const std::string& url) {
  const size_t colon = url.find(':');
  std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
  for (char& ch : scheme)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return scheme;
}

CommandResult open_url(const CommandCall& call) {
  auto url = whole_text_arg(call.args, "url");
  if (!url) return base::fail(url.error());
  auto with = optional_text_arg(call.args, "with");
  if (!with) return base::fail(with.error());
  auto allowed = check_open_url(call.app.context().access_control, call.grants, *url, *with);
  if (!allowed) return base::fail(allowed.error());
  return done(call.app.backend().open_url(*url));
}

CommandResult reveal_item_in_dir(const CommandCall& call) {
  auto path = whole_text_arg(call.args, "path");
  if (!path) return base::fail(path.error());
  if (path->empty() || path->front() != '/') return base::fail("\"path\" must be an absolute path");
  // With an error code the lookup does not throw; a failed one gives a status that exists()
  // answers with false, so it ends in the same error as a missing entry. A symbolic link whose
  // target is gone still counts as present.
  std::error_code missing;
  // A look at the entry only: nothing is opened, so no kind of file can make this wait.
  if (!std::filesystem::exists(std::filesystem::symlink_status(*path, missing)))
    return base::fail("there is no file or folder at " + *path);
  return done(call.app.backend().reveal_in_file_manager(*path));
}

const CommandEntry kCommands[] = {
    {"open_url", {"url", "with"}, open_url},
    {"reveal_item_in_dir", {"path"}, reveal_item_in_dir},
};

}  // namespace

Result<void> OpenerFacility::open_url(const std::string& url) {
  if (!app_) return error("the opener has not started");
  return app_->backend().open_url(url);
}

std::span<const CommandEntry> OpenerFacility::commands() const { return kCommands; }

void follow_unshown_link(App& app, const std::string& url) {
  if (url.find('\0') != std::string::npos) return;
  const std::string scheme = lower_scheme(url);
  if (scheme == "mailto" || scheme == "tel") {
    if (auto* opener = app.facility_as<OpenerFacility>("opener")) base::ignore(opener->open_url(url));
    return;
  }
  auto* links = app.facility_as<DeepLinkFacility>("deep-link");
  auto* instance = app.facility_as<SingleInstanceFacility>("single-instance");
  if (!links || !instance) return;
  // The first match ends the search, so a link is handed over at most once.
  for (const std::string& own : links->schemes()) {
    if (own != scheme) continue;
    const std::vector<std::string> command_line = app.backend().command_line();
    // Shaped like a command line, program name first. With no command line of its own the first
    // entry is empty, which keeps the link at index 1.
    std::vector<std::string> args{command_line.empty() ? std::string() : command_line.front(), url};
    instance->hand_over(app, std::move(args), app.backend().working_directory());
    return;
  }
}

}  // namespace shell
