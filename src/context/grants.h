// The access-control grants: a capability (which windows, which origins, which permissions)
// resolved against the permission catalogue into the list the page-command bridge checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "shell/acl/access_control.h"
#include "shell/acl/permission_catalogue.h"
#include "web/url_pattern.h"

namespace ordano {

// What the capability file's "{web_host}" and "{api_host}" stand for.
struct HostNames {
  std::string_view web_host;
  std::string_view api_host;
};

struct Capability {
  std::string identifier;
  std::vector<std::string> windows;      // glob patterns for window labels
  std::vector<std::string> webviews;     // glob patterns for web-view labels
  bool local = false;                    // pages of the shell's local origin
  std::vector<std::string> remote;       // URL pattern texts of the remote origins, in entry order
  std::vector<std::string> permissions;  // "<facility>:<permission id>" or "<facility>:default"
};

// Reads our capability format (see config/capabilities/main.json). An error names what is
// wrong; nothing throws.
base::Result<Capability, std::string> parse_capability(std::string_view json_text, const HostNames& hosts);

// A remote origin's pattern, read as a constructor string with the grants' own defaults:
// a host without a port means the default port only, and an unnamed or bare path, search or
// hash matches anything.
base::Result<web::UrlPattern, std::string> compile_remote_pattern(std::string_view source);

// Every command that the capability's permissions allow gets one entry per origin (local
// first, then the remote ones in order) for each permission that allows it; denied commands
// likewise. Permission scopes become the facility's global scope. Fails on a reference the
// catalogue does not define and on a pattern that does not compile.
base::Result<shell::AccessControlList, std::string> resolve_access_control(const Capability& capability,
                                                                           const shell::PermissionCatalogue& catalogue);

// The grants of window "main": the embedded capability with this build's hosts.
base::Result<shell::AccessControlList, std::string> build_access_control(const shell::PermissionCatalogue& catalogue);

}  // namespace ordano
