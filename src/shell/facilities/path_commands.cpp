// Page arguments (all texts are paths with "/" between names):
//
//   command               arguments                          result
//   basename              {path, ext?}                       the last name, less `ext` when it ends so
//   dirname               {path}                             all but the last name ("." for none)
//   extname               {path}                             ".html" of "a/index.html"; "" for ".bashrc"
//   is_absolute           {path}                             true when it begins with "/"
//   join                  {paths: text[]}                    the parts joined, then normalised
//   normalize             {path}                             "." and ".." taken out, "//" made "/"
//   resolve               {paths: text[]}                    absolute, against the working directory
//   resolve_directory     {directory, path?}                 a named directory (below), `path` inside it
//   resolve_external_bin  {name}                             a program shipped beside this one
//
// Directory names: home, config, data, localData, cache, runtime, temp, desktop, document,
// download, audio, picture, public, template, video, font, executable, resource, appConfig,
// appData, appLocalData, appCache, appLog. The "app" ones are this application's own folders
// below the desktop's, named by the application identifier.
#include "shell/facilities/path_commands.h"

#include <array>
#include <filesystem>
#include <optional>

#include "shell/app.h"
#include "shell/facilities/command_args.h"

namespace shell {
namespace {

std::vector<std::string_view> names_of(std::string_view path) {
  std::vector<std::string_view> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) names.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

// The path without the slashes it ends with ("/" stays "/").
std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

std::string normalize_path(std::string_view path) {
  if (path.empty()) return ".";
  const bool absolute = path.front() == '/';
  const bool trailing = path.back() == '/';
  std::vector<std::string_view> kept;
  for (std::string_view name : names_of(path)) {
    if (name == ".") continue;
    if (name == "..") {
      if (!kept.empty() && kept.back() != "..")
        kept.pop_back();
      else if (!absolute)
        kept.push_back(name);  // a relative path may climb above where it starts; "/" has no parent
      continue;
    }
    kept.push_back(name);
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) out += (i ? "/" : "") + std::string(kept[i]);
  if (out.empty()) return ".";
  if (trailing && out != "/") out += '/';
  return out;
}

std::string join_paths(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    joined += (joined.empty() ? "" : "/") + part;
  }
  return normalize_path(joined);
}

std::string resolve_paths(std::string_view base, const std::vector<std::string>& parts) {
  std::string resolved;
  for (auto it = parts.rbegin(); it != parts.rend() && (resolved.empty() || resolved.front() != '/'); ++it) {
    if (it->empty()) continue;
    resolved = resolved.empty() ? *it : *it + "/" + resolved;
  }
  if (resolved.empty() || resolved.front() != '/')
    resolved = std::string(base) + (resolved.empty() ? "" : "/" + resolved);
  return std::string(without_trailing_slashes(normalize_path(resolved)));
}

std::string path_dirname(std::string_view path) {
  if (path.empty()) return ".";
  path = without_trailing_slashes(path);
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(without_trailing_slashes(path.substr(0, slash)));
}

std::string path_basename(std::string_view path, std::string_view ext) {
  path = without_trailing_slashes(path);
  if (path == "/") return "";
  const size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!ext.empty() && name.size() > ext.size() && name.ends_with(ext)) name.remove_suffix(ext.size());
  return std::string(name);
}

std::string path_extname(std::string_view path) {
  const std::string name = path_basename(path);
  const size_t dot = name.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string::npos || dot == 0) return "";
  return name.substr(dot);
}

namespace {

struct NamedDirectory {
  std::string_view name;
  PlatformDirectory base;
  std::string_view below;  // "" or a folder below base; "{id}" is the application identifier
};

// On this desktop the local and the roaming data folder are one folder.
constexpr std::array<NamedDirectory, 23> kDirectories{{
    {"home", PlatformDirectory::home, ""},
    {"config", PlatformDirectory::config, ""},
    {"data", PlatformDirectory::data, ""},
    {"localData", PlatformDirectory::data, ""},
    {"cache", PlatformDirectory::cache, ""},
    {"runtime", PlatformDirectory::runtime, ""},
    {"temp", PlatformDirectory::temp, ""},
    {"desktop", PlatformDirectory::desktop, ""},
    {"document", PlatformDirectory::documents, ""},
    {"download", PlatformDirectory::downloads, ""},
    {"audio", PlatformDirectory::music, ""},
    {"picture", PlatformDirectory::pictures, ""},
    {"public", PlatformDirectory::public_share, ""},
    {"template", PlatformDirectory::templates, ""},
    {"video", PlatformDirectory::videos, ""},
    {"font", PlatformDirectory::data, "fonts"},
    {"executable", PlatformDirectory::executable, ""},
    // The pages' own files are built into the program; anything shipped with it lies beside it.
    {"resource", PlatformDirectory::executable, ""},
    {"appConfig", PlatformDirectory::config, "{id}"},
    {"appData", PlatformDirectory::data, "{id}"},
    {"appLocalData", PlatformDirectory::data, "{id}"},
    {"appCache", PlatformDirectory::cache, "{id}"},
    {"appLog", PlatformDirectory::data, "{id}/logs"},
}};

ArgResult<std::string> named_directory(App& app, std::string_view name) {
  for (const NamedDirectory& d : kDirectories) {
    if (d.name != name) continue;
    auto base = app.backend().platform_directory(d.base);
    if (!base) return base::fail("this desktop has no " + std::string(name) + " directory");
    std::string below(d.below);
    if (auto at = below.find("{id}"); at != std::string::npos)
      below.replace(at, 4, app.context().product_config.identifier);
    return below.empty() ? *base : join_paths({*base, below});
  }
  std::string known;
  for (const NamedDirectory& d : kDirectories) known += (known.empty() ? "" : ", ") + std::string(d.name);
  return base::fail("\"" + std::string(name) + "\" names no directory (one of " + known + ")");
}

template <class F>
CommandResult on_path(const CommandCall& call, F f) {
  auto path = text_arg(call.args, "path");
  if (!path) return base::fail(path.error());
  return nlohmann::json(f(*path));
}

CommandResult basename(const CommandCall& call) {
  auto path = text_arg(call.args, "path");
  auto ext = optional_text_arg(call.args, "ext");
  if (!path) return base::fail(path.error());
  if (!ext) return base::fail(ext.error());
  return nlohmann::json(path_basename(*path, ext->value_or("")));
}

CommandResult dirname(const CommandCall& call) {
  return on_path(call, [](const std::string& p) { return path_dirname(p); });
}
CommandResult extname(const CommandCall& call) {
  return on_path(call, [](const std::string& p) { return path_extname(p); });
}
CommandResult normalize(const CommandCall& call) {
  return on_path(call, [](const std::string& p) { return normalize_path(p); });
}
CommandResult is_absolute(const CommandCall& call) {
  return on_path(call, [](const std::string& p) { return !p.empty() && p.front() == '/'; });
}

CommandResult join(const CommandCall& call) {
  auto paths = text_list_arg(call.args, "paths");
  if (!paths) return base::fail(paths.error());
  return nlohmann::json(join_paths(*paths));
}

CommandResult resolve(const CommandCall& call) {
  auto paths = text_list_arg(call.args, "paths");
  if (!paths) return base::fail(paths.error());
  return nlohmann::json(resolve_paths(call.app.backend().working_directory(), *paths));
}

CommandResult resolve_directory(const CommandCall& call) {
  auto name = text_arg(call.args, "directory");
  auto path = optional_text_arg(call.args, "path");
  if (!name) return base::fail(name.error());
  if (!path) return base::fail(path.error());
  auto directory = named_directory(call.app, *name);
  if (!directory) return base::fail(directory.error());
  if (!*path || (*path)->empty()) return nlohmann::json(*directory);
  if ((*path)->front() == '/') return base::fail("\"path\" must be relative to the directory");
  return nlohmann::json(join_paths({*directory, **path}));
}

CommandResult resolve_external_bin(const CommandCall& call) {
  auto name = text_arg(call.args, "name");
  if (!name) return base::fail(name.error());
  if (name->empty() || name->find_first_of(std::string_view("/\0", 2)) != std::string::npos || *name == "." ||
      *name == "..")
    return base::fail("\"name\" must be a program's file name");
  auto folder = call.app.backend().platform_directory(PlatformDirectory::executable);
  if (!folder) return base::fail("the folder of this program is not known");
  const std::string path = join_paths({*folder, *name});
  std::error_code ignored;
  const auto status = std::filesystem::status(path, ignored);
  const bool runnable = std::filesystem::is_regular_file(status) &&
                        (status.permissions() & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
  if (!runnable)
    return base::fail("no program \"" + *name + "\" comes with this application (looked in " + *folder + ")");
  return nlohmann::json(path);
}

const CommandEntry kCommands[] = {
    {"basename", {"path", "ext"}, basename},
    {"dirname", {"path"}, dirname},
    {"extname", {"path"}, extname},
    {"is_absolute", {"path"}, is_absolute},
    {"join", {"paths"}, join},
    {"normalize", {"path"}, normalize},
    {"resolve", {"paths"}, resolve},
    {"resolve_directory", {"directory", "path"}, resolve_directory},
    {"resolve_external_bin", {"name"}, resolve_external_bin},
};

}  // namespace

std::span<const CommandEntry> PathFacility::commands() const { return kCommands; }

}  // namespace shell
