// The basic URL parser with a URL and a state override, as the URL Pattern Standard's
// canonicalisation steps call it (https://url.spec.whatwg.org/#concept-basic-url-parser,
// "url" and "state override" given). Only the overrides that those steps use are offered.
#pragma once

#include <optional>
#include <string_view>

#include "web/url.h"

namespace web {

enum class StateOverride { hostname, port, path_start, opaque_path, query, fragment };

// Runs the parser over input on a copy of url, starting in the override's state; returns the
// changed URL, or nullopt for failure.
std::optional<Url> parse_with_override(std::string_view input, const Url& url, StateOverride state);

// "A new dummy URL": the result of parsing "https://dummy.invalid/".
const Url& dummy_url();

// The dummy URL with its query, or its fragment, set to the empty string (the starting
// records of "canonicalize a search" and "canonicalize a hash").
Url dummy_url_with_empty_query();
Url dummy_url_with_empty_fragment();
// The dummy URL with an empty path ("canonicalize a pathname").
Url dummy_url_with_empty_path();
// A new URL record whose path is the empty opaque path ("canonicalize an opaque pathname").
Url empty_opaque_path_url();

}  // namespace web
