// The desktop entry through which the desktop starts this program for links of its scheme.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The Exec value: the program's path as one quoted argument, then %u for the link, written
// with the Desktop Entry Specification's quoting and string escapes, so that any path
// (blanks, quotes, backslashes, "$", "`", "%", line breaks) reaches the program unchanged.
std::string desktop_exec_value(std::string_view program_path);

// Whether an Exec value can name the program at this path so that GLib (and so the desktop)
// accepts the entry: the entry is UTF-8 text, and GLib checks the program of an Exec value
// before it expands "%%", so a path with "%" in it is never found. Where it cannot, the entry
// names a link to the program instead, in the program's own folder of the user's data folder
// (ShellNames::data_folder and program_file).
bool exec_can_name(std::string_view program_path);

std::string scheme_handler_entry(std::string_view program_path, std::string_view scheme, std::string_view identifier,
                                 std::string_view product_name);

// The file name (desktop id) of that entry: the identifier followed by ".desktop".
std::string scheme_handler_file_name(std::string_view identifier);

}  // namespace shell
