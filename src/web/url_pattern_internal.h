// The pieces of the URL Pattern Standard behind web/url_pattern.h: the tokenizer, the pattern
// parser, the pattern-string and regular-expression generators, the canonicalisation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "web/url_pattern.h"

namespace web::pattern {

// https://urlpattern.spec.whatwg.org/#tokens
enum class TokenType {
  open,
  close,
  regexp,
  name,
  character,
  escaped_char,
  other_modifier,
  asterisk,
  end,
  invalid_char
};

struct Token {
  TokenType type;
  size_t index;  // where the token starts in the input (bytes)
  std::string_view value;
};

enum class TokenizePolicy { strict, lenient };

// https://urlpattern.spec.whatwg.org/#tokenize; a strict tokenizing error is the failure.
base::Result<std::vector<Token>, std::string> tokenize(std::string_view input, TokenizePolicy policy);

// https://urlpattern.spec.whatwg.org/#is-a-valid-name-code-point
bool is_valid_name_code_point(char32_t code_point, bool first);

// https://urlpattern.spec.whatwg.org/#parse-a-pattern-string
base::Result<std::vector<PatternPart>, std::string> parse_pattern_string(std::string_view input,
                                                                         ComponentOptions options,
                                                                         EncodingCallback callback);

// https://urlpattern.spec.whatwg.org/#generate-a-pattern-string
std::string generate_pattern_string(const std::vector<PatternPart>& parts, ComponentOptions options);

// https://urlpattern.spec.whatwg.org/#generate-a-regular-expression-and-name-list (the
// expression; our callers need no name list).
std::string generate_regular_expression(const std::vector<PatternPart>& parts, ComponentOptions options);

// https://urlpattern.spec.whatwg.org/#escape-a-pattern-string
std::string escape_pattern_string(std::string_view input);
// https://urlpattern.spec.whatwg.org/#escape-a-regexp-string
std::string escape_regexp_string(std::string_view input);

// Runs an encoding callback; an error is the TypeError the standard throws.
base::Result<std::string, std::string> encode(EncodingCallback callback, std::string_view value);

// https://urlpattern.spec.whatwg.org/#canonicalize-a-port with a protocol value.
base::Result<std::string, std::string> canonicalize_port(std::string_view value, std::string_view protocol);

enum class InitType { pattern, url };

// https://urlpattern.spec.whatwg.org/#process-a-urlpatterninit; `defaults` carries the
// starting values (all nullopt for "pattern", all "" for "url").
base::Result<UrlPatternInit, std::string> process_init(const UrlPatternInit& init, InitType type,
                                                       const UrlPatternInit& defaults);

}  // namespace web::pattern
