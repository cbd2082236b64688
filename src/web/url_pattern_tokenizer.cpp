// The URL Pattern tokenizer, https://urlpattern.spec.whatwg.org/#tokenizing
#include "web/unicode.h"
#include "web/url_pattern_internal.h"

namespace web::pattern {

namespace {

bool is_ascii(char32_t c) { return c < 0x80; }

class Tokenizer {
 public:
  Tokenizer(std::string_view input, TokenizePolicy policy) : input_(input), policy_(policy) {}

  base::Result<std::vector<Token>, std::string> run();

 private:
  // https://urlpattern.spec.whatwg.org/#get-the-next-code-point
  char32_t next_code_point_at(size_t position) {
    next_index_ = position;
    return web::next_code_point(input_, next_index_);
  }
  // https://urlpattern.spec.whatwg.org/#add-a-token
  void add_token(TokenType type, size_t next_position, size_t value_position, size_t value_length) {
    tokens_.push_back(Token{type, index_, input_.substr(value_position, value_length)});
    index_ = next_position;
  }
  // https://urlpattern.spec.whatwg.org/#add-a-token-with-default-position-and-length
  void add_token_default(TokenType type) { add_token(type, next_index_, index_, next_index_ - index_); }
  // https://urlpattern.spec.whatwg.org/#process-a-tokenizing-error
  bool tokenizing_error(size_t next_position, size_t value_position, const char* what) {
    // 1. If tokenizer's policy is "strict", then throw a TypeError.
    if (policy_ == TokenizePolicy::strict) {
      error_ = std::string(what) + " at index " + std::to_string(value_position);
      return false;
    }
    // 3. Run add a token with default length given tokenizer, "invalid-char", next position,
    // and value position.
    add_token(TokenType::invalid_char, next_position, value_position, next_position - value_position);
    return true;
  }

  bool name_token();
  bool regexp_token();

  std::string_view input_;
  TokenizePolicy policy_;
  std::vector<Token> tokens_;
  size_t index_ = 0;
  size_t next_index_ = 0;
  std::string error_;
};

// The ":name" branch of https://urlpattern.spec.whatwg.org/#tokenize
bool Tokenizer::name_token() {
  // 1. Let name position be tokenizer's next index. 2. Let name start be name position.
  size_t name_position = next_index_;
  const size_t name_start = name_position;
  // 3. While name position is less than tokenizer's input's code point length: get the next
  // code point at name position; stop at the first that is not a valid name code point.
  while (name_position < input_.size()) {
    char32_t code_point = next_code_point_at(name_position);
    if (!is_valid_name_code_point(code_point, name_position == name_start)) break;
    name_position = next_index_;
  }
  // 4. If name position is less than or equal to name start, process a tokenizing error.
  if (name_position <= name_start) return tokenizing_error(name_start, index_, "missing parameter name");
  // 5. Run add a token given "name", name position, name start and the name's length.
  add_token(TokenType::name, name_position, name_start, name_position - name_start);
  return true;
}

// The "(regexp)" branch of https://urlpattern.spec.whatwg.org/#tokenize
bool Tokenizer::regexp_token() {
  // 1-4. depth 1, regexp position and regexp start after "(", error false.
  size_t depth = 1;
  size_t regexp_position = next_index_;
  const size_t regexp_start = regexp_position;
  bool error = false;
  // 5. While regexp position is less than tokenizer's input's code point length:
  while (regexp_position < input_.size()) {
    char32_t code_point = next_code_point_at(regexp_position);
    // 5.2. If the code point is not an ASCII code point, tokenizing error; error is true.
    if (!is_ascii(code_point)) {
      if (!tokenizing_error(regexp_start, index_, "non-ASCII code point in a regexp group")) return false;
      error = true;
      break;
    }
    // 5.3. If regexp position equals regexp start and the code point is "?": error.
    if (regexp_position == regexp_start && code_point == '?') {
      if (!tokenizing_error(regexp_start, index_, "regexp group starts with \"?\"")) return false;
      error = true;
      break;
    }
    // 5.4. If the code point is "\": it escapes the next (ASCII) code point.
    if (code_point == '\\') {
      if (regexp_position == input_.size() - 1) {
        if (!tokenizing_error(regexp_start, index_, "regexp group ends in \"\\\"")) return false;
        error = true;
        break;
      }
      char32_t escaped = next_code_point_at(next_index_);
      if (!is_ascii(escaped)) {
        if (!tokenizing_error(regexp_start, index_, "non-ASCII code point in a regexp group")) return false;
        error = true;
        break;
      }
      regexp_position = next_index_;
      continue;
    }
    // 5.5. If the code point is ")": decrement depth; at 0, step past it and stop.
    if (code_point == ')') {
      --depth;
      if (depth == 0) {
        regexp_position = next_index_;
        break;
      }
    } else if (code_point == '(') {
      // 5.6. Otherwise if the code point is "(": increment depth; the group must be "(?".
      ++depth;
      if (regexp_position == input_.size() - 1) {
        if (!tokenizing_error(regexp_start, index_, "capturing groups are not allowed")) return false;
        error = true;
        break;
      }
      size_t temporary_position = next_index_;
      char32_t next = next_code_point_at(temporary_position);
      if (next != '?') {
        if (!tokenizing_error(regexp_start, index_, "capturing groups are not allowed")) return false;
        error = true;
        break;
      }
      next_index_ = temporary_position;
    }
    // 5.7. Set regexp position to tokenizer's next index.
    regexp_position = next_index_;
  }
  // 6. If error is true, continue.
  if (error) return true;
  // 7. If depth is not zero, process a tokenizing error.
  if (depth != 0) return tokenizing_error(regexp_start, index_, "unbalanced regexp group");
  // 8-9. Let regexp length be regexp position − regexp start − 1; if 0, tokenizing error.
  size_t regexp_length = regexp_position - regexp_start - 1;
  if (regexp_length == 0) return tokenizing_error(regexp_start, index_, "empty regexp group");
  // 10. Run add a token given "regexp", regexp position, regexp start, and regexp length.
  add_token(TokenType::regexp, regexp_position, regexp_start, regexp_length);
  return true;
}

base::Result<std::vector<Token>, std::string> Tokenizer::run() {
  // 4. While tokenizer's index is less than tokenizer's input's code point length:
  while (index_ < input_.size()) {
    // 4.1. Run seek and get the next code point given tokenizer and tokenizer's index.
    char32_t code_point = next_code_point_at(index_);
    bool ok = true;
    if (code_point == '*') {
      add_token_default(TokenType::asterisk);
    } else if (code_point == '+' || code_point == '?') {
      add_token_default(TokenType::other_modifier);
    } else if (code_point == '\\') {
      // 4.4. "\": if it is the last code point, tokenizing error; otherwise the next code point
      // is an escaped-char token.
      if (index_ == input_.size() - 1) {
        ok = tokenizing_error(next_index_, index_, "pattern ends in \"\\\"");
      } else {
        size_t escaped_index = next_index_;
        next_code_point_at(escaped_index);
        add_token(TokenType::escaped_char, next_index_, escaped_index, next_index_ - escaped_index);
      }
    } else if (code_point == '{') {
      add_token_default(TokenType::open);
    } else if (code_point == '}') {
      add_token_default(TokenType::close);
    } else if (code_point == ':') {
      ok = name_token();
    } else if (code_point == '(') {
      ok = regexp_token();
    } else {
      add_token_default(TokenType::character);
    }
    if (!ok) return base::fail(error_);
  }
  // 5. Run add a token with default length given tokenizer, "end", tokenizer's index, and
  // tokenizer's index.
  add_token(TokenType::end, index_, index_, 0);
  return std::move(tokens_);
}

// Whether a non-ASCII code point is one that JavaScript identifiers can hold. We have no
// Unicode property tables, so this keeps the letters of every script and leaves out the
// punctuation, symbol, space and emoji blocks; ID_Continue's combining marks come along.
bool is_non_ascii_identifier_code_point(char32_t c) {
  if (c < 0xAA) return false;
  if (c <= 0xBF) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF)
    return c == 0x203F || c == 0x2040 || c == 0x2054 || (c >= 0x2070 && c <= 0x209F) || (c >= 0x2100 && c <= 0x214F);
  if (c >= 0x2E00 && c <= 0x2E7F) return false;
  if (c >= 0x3000 && c <= 0x3004) return false;
  if (c >= 0x3008 && c <= 0x3020) return false;
  if (c >= 0xD800 && c <= 0xF8FF) return false;
  if (c >= 0xFE30 && c <= 0xFE4F) return c == 0xFE33 || c == 0xFE34 || (c >= 0xFE4D);
  if (c >= 0xFF00 && c <= 0xFF20) return c >= 0xFF10 && c <= 0xFF19;
  if (c >= 0xFFF0 && c <= 0xFFFF) return false;
  if (c >= 0x1F000 && c <= 0x1FAFF) return false;
  return c <= 0x10FFFF;
}

}  // namespace

bool is_valid_name_code_point(char32_t c, bool first) {
  // https://urlpattern.spec.whatwg.org/#is-a-valid-name-code-point: ID_Start (first) or
  // ID_Continue, "$", "_", and for the later code points U+200C and U+200D.
  if (c == '$' || c == '_') return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c < 0x80) return !first && c >= '0' && c <= '9';
  if (c == 0x200C || c == 0x200D) return !first;
  return is_non_ascii_identifier_code_point(c);
}

base::Result<std::vector<Token>, std::string> tokenize(std::string_view input, TokenizePolicy policy) {
  return Tokenizer(input, policy).run();
}

}  // namespace web::pattern
