#include "shell/facilities/command_args.h"

#include <cmath>
#include <limits>

namespace shell {
namespace {

std::string in_quotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// A null pointer means the argument is absent, while a JSON null that was given yields a pointer
// to that null. The optional readers accept both; the required ones refuse the JSON null by its
// type. The pointer refers into args and must not outlive it.
const nlohmann::json* find(const nlohmann::json& args, std::string_view name) {
  auto it = args.find(name);
  return it == args.end() ? nullptr : &*it;
}

// Fails unless every argument of the call is one of `names`.
ArgResult<void> check_arg_names(std::string_view facility, const CommandCall& call,
                                const std::vector<std::string_view>& names) {
  for (const auto& [key, value] : call.args.items()) {
    bool known = false;
    for (std::string_view name : names) known = known || name == key;
    if (known) continue;
    std::string takes;
    for (std::string_view name : names) takes += (takes.empty() ? "" : ", ") + in_quotes(name);
    return base::fail(std::string(facility) + "|" + std::string(call.command) + " takes no argument " + in_quotes(key) +
                      (takes.empty() ? " (it takes none)" : " (it takes " + takes + ")"));
  }
  return {};
}

}  // namespace

CommandResult run_command(std::string_view facility, std::span<const CommandEntry> table, const CommandCall& call) {
  for (const CommandEntry& entry : table) {
    if (entry.name != call.command) continue;
    if (entry.any_args) return entry.run(call);
    if (auto names = check_arg_names(facility, call, entry.args); !names) return base::fail(names.error());
    return entry.run(call);
  }
  return base::fail("the \"" + std::string(facility) + "\" facility has no command \"" + std::string(call.command) +
                    "\"");
}

ArgResult<std::string> text_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  if (!v || !v->is_string()) return base::fail(in_quotes(name) + " must be a text");
  return v->get<std::string>();
}

ArgResult<std::string> whole_text_arg(const nlohmann::json& args, std::string_view name) {
  auto text = text_arg(args, name);
  if (text && text->find('\0') != std::string::npos)
    return base::fail(in_quotes(name) + " must not hold a NUL character");
  return text;
}

ArgResult<std::optional<std::string>> optional_text_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  if (!v || v->is_null()) return std::optional<std::string>();
  // A value of the wrong type is an error and not the same as "not given", so a page's mistake
  // does not pass silently.
  if (!v->is_string()) return base::fail(in_quotes(name) + " must be a text when given");
  return std::optional<std::string>(v->get<std::string>());
}

ArgResult<bool> bool_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  if (!v || !v->is_boolean()) return base::fail(in_quotes(name) + " must be true or false");
  return v->get<bool>();
}

ArgResult<std::optional<bool>> optional_bool_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  if (!v || v->is_null()) return std::optional<bool>();
  if (!v->is_boolean()) return base::fail(in_quotes(name) + " must be true or false when given");
  return std::optional<bool>(v->get<bool>());
}

ArgResult<double> number_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  if (!v || !v->is_number()) return base::fail(in_quotes(name) + " must be a number");
  const double d = v->get<double>();
  // JSON text cannot spell infinity or NaN, but a value built in C++ can hold them.
  if (!std::isfinite(d)) return base::fail(in_quotes(name) + " must be a finite number");
  return d;
}

ArgResult<std::optional<double>> optional_number_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  if (!v || v->is_null()) return std::optional<double>();
  // Absent and null are settled before this call because number_arg would refuse both; its finite
  // check holds here too.
  auto d = number_arg(args, name);
  if (!d) return base::fail(d.error() + " when given");
  return std::optional<double>(*d);
}

std::optional<std::uint64_t> whole_number(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return std::nullopt;
}

ArgResult<std::uint64_t> number_id_arg(const nlohmann::json& args, std::string_view name, std::string_view what) {
  const nlohmann::json* v = find(args, name);
  const auto number = v ? whole_number(*v) : std::nullopt;
  if (!number) return base::fail(in_quotes(name) + " must be a " + std::string(what));
  return *number;
}

ArgResult<std::uint32_t> index_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  const auto number = v ? whole_number(*v) : std::nullopt;
  // The limit is tested on the 64-bit value before narrowing; otherwise 4294967296 would turn into
  // 0.
  if (!number || *number > std::numeric_limits<std::uint32_t>::max())
    return base::fail(in_quotes(name) + " must be a whole number from 0");
  return static_cast<std::uint32_t>(*number);
}

// One item that is not a text fails the whole list, while an empty array gives an empty list.
ArgResult<std::vector<std::string>> text_list_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* v = find(args, name);
  if (!v || !v->is_array()) return base::fail(in_quotes(name) + " must be a list of texts");
  std::vector<std::string> out;
  for (const nlohmann::json& item : *v) {
    if (!item.is_string()) return base::fail(in_quotes(name) + " must be a list of texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace shell
