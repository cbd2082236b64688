// Reading a page command's arguments: every facility checks names and types the same way,
// and a wrong argument gets an error text that says which and what was expected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/command.h"

namespace shell {

template <class T>
using ArgResult = base::Result<T, std::string>;

ArgResult<std::string> text_arg(const nlohmann::json& args, std::string_view name);
// A text that the system will read as a C string: one holding a NUL is refused, since
// only the part before it would be used.
ArgResult<std::string> whole_text_arg(const nlohmann::json& args, std::string_view name);
// Absent and null both mean "not given".
ArgResult<std::optional<std::string>> optional_text_arg(const nlohmann::json& args, std::string_view name);
ArgResult<bool> bool_arg(const nlohmann::json& args, std::string_view name);
ArgResult<std::optional<bool>> optional_bool_arg(const nlohmann::json& args, std::string_view name);
ArgResult<double> number_arg(const nlohmann::json& args, std::string_view name);
ArgResult<std::optional<double>> optional_number_arg(const nlohmann::json& args, std::string_view name);
// A whole number of 0 or more, whether JSON text or C++ code made it (which gives signed kinds).
std::optional<std::uint64_t> whole_number(const nlohmann::json& value);

// A whole number of 0 or more that the page holds from earlier (a callback's, a listener's);
// `what` says which in the error, e.g. "callback number".
ArgResult<std::uint64_t> number_id_arg(const nlohmann::json& args, std::string_view name, std::string_view what);

// A whole number from 0 to 2^32 - 1 (positions, sizes, ids).
ArgResult<std::uint32_t> index_arg(const nlohmann::json& args, std::string_view name);
ArgResult<std::vector<std::string>> text_list_arg(const nlohmann::json& args, std::string_view name);

// Results the facilities answer with.
inline CommandResult done(const Result<void>& result) {
  if (!result) return base::fail(result.error());
  return nlohmann::json(nullptr);
}

}  // namespace shell
