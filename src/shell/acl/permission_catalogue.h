// The permission catalogue: for every facility whose commands pages may call, the named
// permissions that a capability can grant and the facility's default set of them. It is
// build-time data carried to the shell with the rest of the context; no run-time decision
// reads it, the grants resolved from it do.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

// A member is either the id of a permission (or set) of the set's own facility, or a facility
// name followed by ":default", which stands for that facility's default set.
struct PermissionSet {
  std::string id;
  std::string description;
  std::vector<std::string> members;  // in stored order, which is not sorted
};

struct Permission {
  std::string id;  // equal to the key it is stored under
  std::optional<std::string> description;
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<std::vector<nlohmann::json>> allowed_scope;
  std::optional<std::vector<nlohmann::json>> denied_scope;
  std::optional<std::vector<std::string>> platforms;
  std::optional<std::uint64_t> version;  // positive when present
};

struct FacilityEntry {
  std::optional<PermissionSet> default_set;
  std::map<std::string, Permission> permissions;  // by id, byte order
  std::map<std::string, PermissionSet> sets;      // further named sets, by id
  std::optional<nlohmann::json> scope_schema;
};

// By facility name ("core", "core:window", "opener", ...), in byte order of the names:
// std::less<std::string> compares chars as unsigned, which is byte order.
using PermissionCatalogue = std::map<std::string, FacilityEntry>;

}  // namespace shell
