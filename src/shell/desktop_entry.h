// The desktop entry through which the desktop starts this program for links of its scheme.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The Exec value: the program's path as one quoted argument, then %u for the link, written
// with the Desktop Entry Specification's quoting and string escapes, so that any path
// (blanks, quotes, backslashes, "$", "`", "%", line breaks) reaches the program unchanged.
std::string desktop_exec_value(std::string_view program_path);

std::string scheme_handler_entry(std::string_view program_path, std::string_view scheme, std::string_view identifier,
                                 std::string_view product_name);

// The file name (desktop id) of that entry: the identifier followed by ".desktop".
std::string scheme_handler_file_name(std::string_view identifier);

}  // namespace shell
