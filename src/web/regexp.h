// ECMAScript regular expressions, for the regexp groups of URL patterns: the standard
// compiles a component into one RegExp with the "v" flag (and "i" for ignoreCase) and runs
// it with RegExpBuiltinExec. The engine is JavaScriptCore's own, so the grammar, the
// set operations of the "v" flag and the early errors are ECMAScript's exactly.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace web::regexp {

struct Compiled;  // the engine's compiled expression
using Handle = std::shared_ptr<const Compiled>;

// new RegExp(source, ignore_case ? "vi" : "v"); the failure is the SyntaxError's message.
base::Result<Handle, std::string> compile(std::string_view source, bool ignore_case);

// RegExp.prototype.test on subject (UTF-8).
bool test(const Compiled& regexp, std::string_view subject);

}  // namespace web::regexp
