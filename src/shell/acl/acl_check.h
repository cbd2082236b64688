// The decisions the page-command bridge and the opener make for a page: may this command run,
// and may this text be opened. Pure functions of the access-control list and the call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "shell/acl/access_control.h"
#include "web/url.h"

namespace shell {

// The entries of the key that let the call through, in stored order; the facility gets them
// for their scope references.
using PassingEntries = std::vector<const GrantEntry*>;

// A page of the shell's own local origin: the local scheme on the local host. Every other
// URL is a remote page, judged by the URL patterns.
bool is_local_page(const web::Url& page_url, std::string_view local_scheme);

// The text a page receives when its command is refused: "Command <key> not allowed by ACL".
std::string command_refusal(std::string_view key);

// Made for every page command before it runs. `page_url` is the calling page's URL at the
// moment of the call; `local_scheme` is the scheme of the shell's local origin. A refusal
// carries command_refusal(key).
base::Result<PassingEntries, std::string> check_command(const AccessControlList& acl, std::string_view key,
                                                        std::string_view webview_label, std::string_view window_label,
                                                        const web::Url& page_url, std::string_view local_scheme);

// The opener's test of a text to open, made after check_command let "plugin:opener|open_url"
// through. Scope values are objects {"url": glob} with an optional "app": the application the
// value allows; a value without "app" holds only for a call that names none. Denials win over
// permissions; a refusal carries "Not allowed to open url <url>" (+ " with <application>").
base::Result<void, std::string> check_open_url(const AccessControlList& acl, const PassingEntries& passed,
                                               std::string_view url, std::optional<std::string_view> application);

}  // namespace shell
