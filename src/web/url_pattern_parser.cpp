// Parsing a pattern string into parts, and the two generators that turn parts back into text:
// https://urlpattern.spec.whatwg.org/#parsing-patterns and
// https://urlpattern.spec.whatwg.org/#converting-part-lists-to-regular-expressions
#include <set>

#include "web/unicode.h"
#include "web/url_pattern_internal.h"

namespace web::pattern {

namespace {

constexpr std::string_view kFullWildcardRegexpValue = ".*";

// https://urlpattern.spec.whatwg.org/#generate-a-segment-wildcard-regexp
std::string segment_wildcard_regexp(ComponentOptions options) {
  std::string result = "[^";
  if (options.delimiter) result += escape_regexp_string(std::string_view(&options.delimiter, 1));
  result += "]+?";
  return result;
}

using Modifier = PatternPart::Modifier;
using PartType = PatternPart::Type;

// https://urlpattern.spec.whatwg.org/#pattern-parser
class PatternParser {
 public:
  PatternParser(ComponentOptions options, EncodingCallback callback)
      : options_(options), callback_(callback), segment_wildcard_regexp_(segment_wildcard_regexp(options)) {}

  base::Result<std::vector<PatternPart>, std::string> run(std::string_view input);

 private:
  // https://urlpattern.spec.whatwg.org/#try-to-consume-a-token
  const Token* try_consume(TokenType type) {
    const Token& next = tokens_[index_];
    if (next.type != type) return nullptr;
    ++index_;
    return &next;
  }
  // https://urlpattern.spec.whatwg.org/#try-to-consume-a-modifier-token
  const Token* try_consume_modifier() {
    const Token* token = try_consume(TokenType::other_modifier);
    return token ? token : try_consume(TokenType::asterisk);
  }
  // https://urlpattern.spec.whatwg.org/#try-to-consume-a-regexp-or-wildcard-token
  const Token* try_consume_regexp_or_wildcard(const Token* name_token) {
    const Token* token = try_consume(TokenType::regexp);
    if (!name_token && !token) token = try_consume(TokenType::asterisk);
    return token;
  }
  // https://urlpattern.spec.whatwg.org/#consume-text
  std::string consume_text() {
    std::string result;
    for (;;) {
      const Token* token = try_consume(TokenType::character);
      if (!token) token = try_consume(TokenType::escaped_char);
      if (!token) break;
      result += token->value;
    }
    return result;
  }
  // https://urlpattern.spec.whatwg.org/#consume-a-required-token
  bool consume_required(TokenType type) {
    if (try_consume(type)) return true;
    error_ = "unexpected token at index " + std::to_string(tokens_[index_].index);
    return false;
  }
  bool encode_into(std::string_view value, std::string& out) {
    auto encoded = encode(callback_, value);
    if (!encoded) {
      error_ = encoded.error();
      return false;
    }
    out = std::move(*encoded);
    return true;
  }
  bool maybe_add_part_from_pending_fixed_value();
  bool add_part(std::string_view prefix, const Token* name_token, const Token* regexp_or_wildcard_token,
                std::string_view suffix, const Token* modifier_token);

  ComponentOptions options_;
  EncodingCallback callback_;
  std::string segment_wildcard_regexp_;
  std::vector<Token> tokens_;
  size_t index_ = 0;
  std::string pending_fixed_value_;
  size_t next_numeric_name_ = 0;
  std::vector<PatternPart> parts_;
  std::set<std::string, std::less<>> names_;
  std::string error_;
};

// https://urlpattern.spec.whatwg.org/#maybe-add-a-part-from-the-pending-fixed-value
bool PatternParser::maybe_add_part_from_pending_fixed_value() {
  // 1. If parser's pending fixed value is the empty string, then return.
  if (pending_fixed_value_.empty()) return true;
  // 2. Let encoded value be the result of running parser's encoding callback given it.
  PatternPart part;
  if (!encode_into(pending_fixed_value_, part.value)) return false;
  // 3. Set parser's pending fixed value to the empty string.
  pending_fixed_value_.clear();
  // 4-5. Append a fixed-text part with encoded value and modifier "none".
  parts_.push_back(std::move(part));
  return true;
}

// https://urlpattern.spec.whatwg.org/#add-a-part
bool PatternParser::add_part(std::string_view prefix, const Token* name_token, const Token* regexp_or_wildcard_token,
                             std::string_view suffix, const Token* modifier_token) {
  // 1-2. Let modifier be "none", or the one the modifier token names.
  Modifier modifier = Modifier::none;
  if (modifier_token) {
    if (modifier_token->value == "?")
      modifier = Modifier::optional;
    else if (modifier_token->value == "*")
      modifier = Modifier::zero_or_more;
    else if (modifier_token->value == "+")
      modifier = Modifier::one_or_more;
  }
  // 3. If name token and regexp or wildcard token are null and modifier is "none": append
  // prefix to the pending fixed value and return.
  if (!name_token && !regexp_or_wildcard_token && modifier == Modifier::none) {
    pending_fixed_value_ += prefix;
    return true;
  }
  // 4. Run maybe add a part from the pending fixed value.
  if (!maybe_add_part_from_pending_fixed_value()) return false;
  // 5. If name token and regexp or wildcard token are null: a fixed-text part of prefix.
  if (!name_token && !regexp_or_wildcard_token) {
    if (prefix.empty()) return true;
    PatternPart part;
    if (!encode_into(prefix, part.value)) return false;
    part.modifier = modifier;
    parts_.push_back(std::move(part));
    return true;
  }
  // 6-9. The regexp value: the segment wildcard regexp, the full wildcard regexp value for an
  // asterisk, or the regexp token's value.
  std::string regexp_value;
  if (!regexp_or_wildcard_token) {
    regexp_value = segment_wildcard_regexp_;
  } else if (regexp_or_wildcard_token->type == TokenType::asterisk) {
    regexp_value = kFullWildcardRegexpValue;
  } else {
    regexp_value = regexp_or_wildcard_token->value;
  }
  // 10-12. The type follows from the regexp value.
  PartType type = PartType::regexp;
  if (regexp_value == segment_wildcard_regexp_) {
    type = PartType::segment_wildcard;
    regexp_value.clear();
  } else if (regexp_value == kFullWildcardRegexpValue) {
    type = PartType::full_wildcard;
    regexp_value.clear();
  }
  // 13-15. The name: the name token's value, or the next numeric name.
  std::string name;
  if (name_token) {
    name = name_token->value;
  } else {
    name = std::to_string(next_numeric_name_++);
  }
  // 16. If the result of running is a duplicate name given parser and name is true, then
  // throw a TypeError.
  if (!names_.insert(name).second) {
    error_ = "duplicate group name \"" + name + "\"";
    return false;
  }
  // 17-19. Encode prefix and suffix; append the part.
  PatternPart part;
  part.type = type;
  part.value = std::move(regexp_value);
  part.modifier = modifier;
  part.name = std::move(name);
  if (!encode_into(prefix, part.prefix)) return false;
  if (!encode_into(suffix, part.suffix)) return false;
  parts_.push_back(std::move(part));
  return true;
}

base::Result<std::vector<PatternPart>, std::string> PatternParser::run(std::string_view input) {
  // 2. Set parser's token list to the result of running tokenize given input and "strict".
  auto tokens = tokenize(input, TokenizePolicy::strict);
  if (!tokens) return base::fail(tokens.error());
  tokens_ = std::move(*tokens);
  // 3. While parser's index is less than parser's token list's size:
  while (index_ < tokens_.size()) {
    // 3.1-3.3. A char token, a name token, a regexp or wildcard token.
    const Token* char_token = try_consume(TokenType::character);
    const Token* name_token = try_consume(TokenType::name);
    const Token* regexp_or_wildcard_token = try_consume_regexp_or_wildcard(name_token);
    // 3.4. If name token or regexp or wildcard token is not null:
    if (name_token || regexp_or_wildcard_token) {
      // 3.4.1-3.4.3. The prefix is the char token's value when it is the prefix code point;
      // any other char goes to the pending fixed value.
      std::string prefix;
      if (char_token) prefix = char_token->value;
      if (!prefix.empty() && !(prefix.size() == 1 && prefix[0] == options_.prefix && options_.prefix != 0)) {
        pending_fixed_value_ += prefix;
        prefix.clear();
      }
      // 3.4.4. Run maybe add a part from the pending fixed value.
      if (!maybe_add_part_from_pending_fixed_value()) return base::fail(error_);
      // 3.4.5-3.4.6. Let modifier token be the result of try to consume a modifier token;
      // add a part with prefix, name token, regexp or wildcard token, "", modifier token.
      const Token* modifier_token = try_consume_modifier();
      if (!add_part(prefix, name_token, regexp_or_wildcard_token, "", modifier_token)) return base::fail(error_);
      continue;
    }
    // 3.5-3.7. A fixed token (a char or an escaped char) goes to the pending fixed value.
    const Token* fixed_token = char_token;
    if (!fixed_token) fixed_token = try_consume(TokenType::escaped_char);
    if (fixed_token) {
      pending_fixed_value_ += fixed_token->value;
      continue;
    }
    // 3.8-3.9. An open token: "{" prefix name? regexp-or-wildcard? suffix "}" modifier?.
    if (try_consume(TokenType::open)) {
      std::string prefix = consume_text();
      name_token = try_consume(TokenType::name);
      regexp_or_wildcard_token = try_consume_regexp_or_wildcard(name_token);
      std::string suffix = consume_text();
      if (!consume_required(TokenType::close)) return base::fail(error_);
      const Token* modifier_token = try_consume_modifier();
      if (!add_part(prefix, name_token, regexp_or_wildcard_token, suffix, modifier_token)) return base::fail(error_);
      continue;
    }
    // 3.10-3.11. Run maybe add a part from the pending fixed value; consume a required token
    // given "end".
    if (!maybe_add_part_from_pending_fixed_value()) return base::fail(error_);
    if (!consume_required(TokenType::end)) return base::fail(error_);
  }
  return std::move(parts_);
}

const char* modifier_string(Modifier modifier) {
  // https://urlpattern.spec.whatwg.org/#convert-a-modifier-to-a-string
  switch (modifier) {
    case Modifier::zero_or_more: return "*";
    case Modifier::optional: return "?";
    case Modifier::one_or_more: return "+";
    case Modifier::none: return "";
  }
  return "";
}

bool starts_with_ascii_digit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

char32_t first_code_point(std::string_view s) {
  size_t pos = 0;
  return web::next_code_point(s, pos);
}

char32_t last_code_point(std::string_view s) {
  size_t start = s.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  return first_code_point(s.substr(start));
}

}  // namespace

std::string escape_pattern_string(std::string_view input) {
  // https://urlpattern.spec.whatwg.org/#escape-a-pattern-string
  std::string result;
  for (char c : input) {
    switch (c) {
      case '+':
      case '*':
      case '?':
      case ':':
      case '{':
      case '}':
      case '(':
      case ')':
      case '\\': result.push_back('\\'); break;
      default: break;
    }
    result.push_back(c);
  }
  return result;
}

std::string escape_regexp_string(std::string_view input) {
  // https://urlpattern.spec.whatwg.org/#escape-a-regexp-string
  std::string result;
  for (char c : input) {
    switch (c) {
      case '.':
      case '+':
      case '*':
      case '?':
      case '^':
      case '$':
      case '{':
      case '}':
      case '(':
      case ')':
      case '[':
      case ']':
      case '|':
      case '/':
      case '\\': result.push_back('\\'); break;
      default: break;
    }
    result.push_back(c);
  }
  return result;
}

base::Result<std::vector<PatternPart>, std::string> parse_pattern_string(std::string_view input,
                                                                         ComponentOptions options,
                                                                         EncodingCallback callback) {
  return PatternParser(options, callback).run(input);
}

std::string generate_pattern_string(const std::vector<PatternPart>& parts, ComponentOptions options) {
  // https://urlpattern.spec.whatwg.org/#generate-a-pattern-string
  std::string result;
  for (size_t index = 0; index < parts.size(); ++index) {
    const PatternPart& part = parts[index];
    const PatternPart* previous = index > 0 ? &parts[index - 1] : nullptr;
    const PatternPart* next = index + 1 < parts.size() ? &parts[index + 1] : nullptr;
    // 4.4. A fixed-text part: its escaped value, in "{...}" when it has a modifier.
    if (part.type == PartType::fixed_text) {
      if (part.modifier == Modifier::none) {
        result += escape_pattern_string(part.value);
      } else {
        result += "{" + escape_pattern_string(part.value) + "}" + modifier_string(part.modifier);
      }
      continue;
    }
    // 4.5. Let custom name be true if part's name[0] is not an ASCII digit.
    const bool custom_name = !starts_with_ascii_digit(part.name);
    // 4.6. needs grouping: a suffix, or a prefix that is not the prefix code point.
    bool needs_grouping =
        !part.suffix.empty() ||
        (!part.prefix.empty() && !(part.prefix.size() == 1 && options.prefix != 0 && part.prefix[0] == options.prefix));
    // 4.7. A custom-named segment wildcard followed by a bare part that would read as part of
    // the name needs grouping.
    if (!needs_grouping && custom_name && part.type == PartType::segment_wildcard && part.modifier == Modifier::none &&
        next && next->prefix.empty() && next->suffix.empty()) {
      if (next->type == PartType::fixed_text) {
        needs_grouping = !next->value.empty() && is_valid_name_code_point(first_code_point(next->value), false);
      } else {
        needs_grouping = starts_with_ascii_digit(next->name);
      }
    }
    // 4.8. A part without a prefix after fixed text ending in the prefix code point.
    if (!needs_grouping && part.prefix.empty() && previous && previous->type == PartType::fixed_text &&
        !previous->value.empty() && options.prefix != 0 &&
        last_code_point(previous->value) == static_cast<unsigned char>(options.prefix)) {
      needs_grouping = true;
    }
    // 4.10-4.18.
    if (needs_grouping) result += "{";
    result += escape_pattern_string(part.prefix);
    if (custom_name) result += ":" + part.name;
    if (part.type == PartType::regexp) {
      result += "(" + part.value + ")";
    } else if (part.type == PartType::segment_wildcard && !custom_name) {
      result += "(" + segment_wildcard_regexp(options) + ")";
    } else if (part.type == PartType::full_wildcard) {
      if (!custom_name && (!previous || previous->type == PartType::fixed_text ||
                           previous->modifier != Modifier::none || needs_grouping || !part.prefix.empty())) {
        result += "*";
      } else {
        result += "(" + std::string(kFullWildcardRegexpValue) + ")";
      }
    }
    if (part.type == PartType::segment_wildcard && custom_name && !part.suffix.empty() &&
        is_valid_name_code_point(first_code_point(part.suffix), false)) {
      result += "\\";
    }
    result += escape_pattern_string(part.suffix);
    if (needs_grouping) result += "}";
    result += modifier_string(part.modifier);
  }
  return result;
}

std::string generate_regular_expression(const std::vector<PatternPart>& parts, ComponentOptions options) {
  // https://urlpattern.spec.whatwg.org/#generate-a-regular-expression-and-name-list
  const std::string segment = segment_wildcard_regexp(options);
  std::string result = "^";
  for (const PatternPart& part : parts) {
    const std::string modifier = modifier_string(part.modifier);
    if (part.type == PartType::fixed_text) {
      if (part.modifier == Modifier::none) {
        result += escape_regexp_string(part.value);
      } else {
        result += "(?:" + escape_regexp_string(part.value) + ")" + modifier;
      }
      continue;
    }
    std::string regexp_value = part.value;
    if (part.type == PartType::segment_wildcard) regexp_value = segment;
    if (part.type == PartType::full_wildcard) regexp_value = kFullWildcardRegexpValue;
    if (part.prefix.empty() && part.suffix.empty()) {
      if (part.modifier == Modifier::none || part.modifier == Modifier::optional) {
        result += "(" + regexp_value + ")" + modifier;
      } else {
        result += "((?:" + regexp_value + ")" + modifier + ")";
      }
      continue;
    }
    const std::string prefix = escape_regexp_string(part.prefix);
    const std::string suffix = escape_regexp_string(part.suffix);
    if (part.modifier == Modifier::none || part.modifier == Modifier::optional) {
      result += "(?:" + prefix + "(" + regexp_value + ")" + suffix + ")" + modifier;
      continue;
    }
    result += "(?:" + prefix + "((?:" + regexp_value + ")(?:" + suffix + prefix + "(?:" + regexp_value + "))*)" +
              suffix + ")";
    if (part.modifier == Modifier::zero_or_more) result += "?";
  }
  result += "$";
  return result;
}

}  // namespace web::pattern
