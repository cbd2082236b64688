// The initialisation script of window "main": the page object __ORDANO_DESKTOP__, the
// desktop marks and notify(), set up at the start of every document of the main frame.
#pragma once

#include <string>
#include <string_view>

namespace ordano {

// The script text with one insertion point, the JSON string of the start URL.
extern const std::string_view INIT_SCRIPT_TEMPLATE;
inline constexpr std::string_view init_script_insertion_point = "__ORDANO_APP_URL__";

// Reads "ORDANO_DESKTOP_URL" (unset or not valid UTF-8: the built-in start URL).
std::string build_init_script();

// The template with the given start URL inserted as a JSON string.
std::string init_script_for(std::string_view app_url);

}  // namespace ordano
