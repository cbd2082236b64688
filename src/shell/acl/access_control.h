// The access-control list of the page-command bridge: which page commands the pages may call,
// from which window and web view and from which origin, plus the scopes that facilities
// consult once a call is let through. Made once at start, read-only afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/acl/label_pattern.h"
#include "web/url_pattern.h"

namespace shell {

// A page of the shell's own local origin (where the splash page runs).
struct LocalOrigin {};

// What a remote grant asks of a page when its pattern names one origin and takes every path,
// query and fragment there ("https://host/*", "http://127.0.0.1:*"): the page's scheme, host
// and port decide, without running the pattern. Every grant the capability file holds is one.
struct OriginOnly {
  std::string scheme;
  std::string host;
  bool any_port = false;
  std::optional<std::uint16_t> port;  // when !any_port; none: the scheme's default port
};

// A page whose URL the pattern accepts. The source text is kept for diagnostics.
struct RemoteOrigin {
  RemoteOrigin(web::UrlPattern pattern, std::string source_text);

  web::UrlPattern url_pattern;
  std::string source;
  std::optional<OriginOnly> origin_only;  // derived from url_pattern
};

using GrantOrigin = std::variant<LocalOrigin, RemoteOrigin>;

struct GrantEntry {
  GrantOrigin origin;
  std::vector<LabelPattern> window_labels;   // matched against the calling page's window
  std::vector<LabelPattern> webview_labels;  // matched against the calling web view
  std::optional<std::uint64_t> scope_id;     // key into AccessControlList::command_scopes
};

// Each value's form belongs to the facility that owns the scope.
struct ScopeLists {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

// A command key is "plugin:" + facility (without "core:") + "|" + command,
// e.g. "plugin:notification|notify".
struct AccessControlList {
  std::map<std::string, std::vector<GrantEntry>, std::less<>> allowed;
  std::map<std::string, std::vector<GrantEntry>, std::less<>> denied;
  std::map<std::uint64_t, ScopeLists> command_scopes;
  std::map<std::string, ScopeLists, std::less<>> global_scopes;  // by facility, e.g. "opener"
};

}  // namespace shell
