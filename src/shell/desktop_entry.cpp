#include "shell/desktop_entry.h"

#include "web/unicode.h"

namespace shell {
namespace {

// Escapes of a value of type string: backslash, line feed, tab, carriage return.
std::string escape_string_value(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// One name or comment line: no line break may end the line early.
std::string single_line(std::string_view s) { return escape_string_value(s); }

}  // namespace

std::string desktop_exec_value(std::string_view program_path) {
  // Inside a quoted argument '"', '`', '$' and '\' take a backslash; a literal '%' is
  // written "%%" so it is not read as a field code.
  std::string quoted = "\"";
  for (char c : program_path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += "\" %u";
  return escape_string_value(quoted);
}

bool exec_can_name(std::string_view program_path) {
  return web::is_valid_utf8(program_path) && program_path.find('%') == std::string_view::npos;
}

std::string scheme_handler_entry(std::string_view program_path, std::string_view scheme, std::string_view identifier,
                                 std::string_view product_name) {
  std::string out = "[Desktop Entry]\n";
  out += "Type=Application\n";
  out += "Name=" + single_line(product_name) + "\n";
  out += "Comment=URL:" + single_line(identifier) + " protocol\n";
  out += "Exec=" + desktop_exec_value(program_path) + "\n";
  out += "MimeType=x-scheme-handler/" + single_line(scheme) + ";\n";
  // The window icon, installed under the same name in the user's icon theme.
  out += "Icon=" + single_line(identifier) + "\n";
  out += "NoDisplay=true\n";
  out += "Terminal=false\n";
  return out;
}

std::string scheme_handler_file_name(std::string_view identifier) { return std::string(identifier) + ".desktop"; }

}  // namespace shell
