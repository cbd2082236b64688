// The page-side script bundles of the shell and its facilities, in injection order: the
// page API, then the deep-link, notification and opener page functions.
#pragma once

#include <string_view>
#include <vector>

namespace shell {

std::vector<std::string_view> page_api_bundles();

}  // namespace shell
