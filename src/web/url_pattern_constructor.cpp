// The constructor string parser, https://urlpattern.spec.whatwg.org/#constructor-string-parsing
#include "web/url_pattern_internal.h"

namespace web {

namespace {

using pattern::Token;
using pattern::TokenType;

bool matches_a_special_scheme(const PatternComponent& protocol) {
  // https://urlpattern.spec.whatwg.org/#protocol-component-matches-a-special-scheme
  for (std::string_view scheme : {"ftp", "file", "http", "https", "ws", "wss"}) {
    if (protocol.matches(scheme)) return true;
  }
  return false;
}

class ConstructorStringParser {
 public:
  explicit ConstructorStringParser(std::string_view input) : input_(input) {}

  base::Result<UrlPatternInit, std::string> run();

 private:
  // https://urlpattern.spec.whatwg.org/#constructor-string-parser-state
  enum class State { init, protocol, authority, username, password, hostname, port, pathname, search, hash, done };

  std::optional<std::string>* component(State state) {
    switch (state) {
      case State::protocol: return &result_.protocol;
      case State::username: return &result_.username;
      case State::password: return &result_.password;
      case State::hostname: return &result_.hostname;
      case State::port: return &result_.port;
      case State::pathname: return &result_.pathname;
      case State::search: return &result_.search;
      case State::hash: return &result_.hash;
      default: return nullptr;
    }
  }

  // https://urlpattern.spec.whatwg.org/#change-state
  void change_state(State new_state, size_t skip) {
    // 1. If parser's state is not "init", not "authority", and not "done", then set
    // parser's result[parser's state] to the result of running make a component string.
    if (std::optional<std::string>* slot = component(state_)) *slot = make_component_string();
    // 2. If parser's state is not "init" and new state is not "done", then: fill in the
    // components that the jump skips over.
    if (state_ != State::init && new_state != State::done) {
      const bool from_before_hostname = state_ == State::protocol || state_ == State::authority ||
                                        state_ == State::username || state_ == State::password;
      const bool from_before_pathname = from_before_hostname || state_ == State::hostname || state_ == State::port;
      const bool from_before_search = from_before_pathname || state_ == State::pathname;
      // 2.1. ... and new state is "port", "pathname", "search", or "hash", and parser's
      // result["hostname"] does not exist, then set it to the empty string.
      if (from_before_hostname &&
          (new_state == State::port || new_state == State::pathname || new_state == State::search ||
           new_state == State::hash) &&
          !result_.hostname) {
        result_.hostname = "";
      }
      // 2.2. ... and new state is "search" or "hash", and result["pathname"] does not exist:
      // "/" when the protocol matches a special scheme, else the empty string.
      if (from_before_pathname && (new_state == State::search || new_state == State::hash) && !result_.pathname) {
        result_.pathname = protocol_matches_special_scheme_ ? "/" : "";
      }
      // 2.3. ... and new state is "hash", and result["search"] does not exist: "".
      if (from_before_search && new_state == State::hash && !result_.search) result_.search = "";
    }
    // 3. Run change state without setting component given parser, new state, and skip.
    change_state_without_setting_component(new_state, skip);
  }
  // https://urlpattern.spec.whatwg.org/#change-state-without-setting-component
  void change_state_without_setting_component(State new_state, size_t skip) {
    state_ = new_state;
    token_index_ += skip;
    component_start_ = token_index_;
    token_increment_ = 0;
  }
  // https://urlpattern.spec.whatwg.org/#rewind
  void rewind() {
    token_index_ = component_start_;
    token_increment_ = 0;
  }
  // https://urlpattern.spec.whatwg.org/#rewind-and-set-state
  void rewind_and_set_state(State state) {
    rewind();
    state_ = state;
  }
  // https://urlpattern.spec.whatwg.org/#get-a-safe-token
  const Token& safe_token(size_t index) const { return index < tokens_.size() ? tokens_[index] : tokens_.back(); }
  // https://urlpattern.spec.whatwg.org/#is-a-non-special-pattern-char
  bool is_non_special_pattern_char(size_t index, char value) const {
    const Token& token = safe_token(index);
    if (token.value.size() != 1 || token.value[0] != value) return false;
    return token.type == TokenType::character || token.type == TokenType::escaped_char ||
           token.type == TokenType::invalid_char;
  }
  bool is_protocol_suffix() const { return is_non_special_pattern_char(token_index_, ':'); }
  bool next_is_authority_slashes() const {
    return is_non_special_pattern_char(token_index_ + 1, '/') && is_non_special_pattern_char(token_index_ + 2, '/');
  }
  bool is_identity_terminator() const { return is_non_special_pattern_char(token_index_, '@'); }
  bool is_password_prefix() const { return is_non_special_pattern_char(token_index_, ':'); }
  bool is_port_prefix() const { return is_non_special_pattern_char(token_index_, ':'); }
  bool is_pathname_start() const { return is_non_special_pattern_char(token_index_, '/'); }
  // https://urlpattern.spec.whatwg.org/#is-a-search-prefix
  bool is_search_prefix() const {
    // 1. If result of running is a non-special pattern char given parser, parser's token
    // index and "?" is true, then return true.
    if (is_non_special_pattern_char(token_index_, '?')) return true;
    // 2. If parser's token list[parser's token index]'s value is not "?", then return false.
    if (tokens_[token_index_].value != "?") return false;
    // 3-4. At the start, a "?" is a search prefix.
    if (token_index_ == 0) return true;
    // 5-7. A "?" after a name, regexp, close or asterisk token is their modifier.
    const Token& previous = safe_token(token_index_ - 1);
    return !(previous.type == TokenType::name || previous.type == TokenType::regexp ||
             previous.type == TokenType::close || previous.type == TokenType::asterisk);
  }
  bool is_hash_prefix() const { return is_non_special_pattern_char(token_index_, '#'); }
  bool is_group_open() const { return tokens_[token_index_].type == TokenType::open; }
  bool is_group_close() const { return tokens_[token_index_].type == TokenType::close; }
  bool is_ipv6_open() const { return is_non_special_pattern_char(token_index_, '['); }
  bool is_ipv6_close() const { return is_non_special_pattern_char(token_index_, ']'); }

  // https://urlpattern.spec.whatwg.org/#make-a-component-string
  std::string make_component_string() const {
    const Token& token = tokens_[token_index_];
    size_t start = safe_token(component_start_).index;
    return std::string(input_.substr(start, token.index - start));
  }

  // https://urlpattern.spec.whatwg.org/#compute-protocol-matches-a-special-scheme-flag
  bool compute_protocol_matches_special_scheme() {
    std::string protocol_string = make_component_string();
    auto protocol = PatternComponent::compile(protocol_string, EncodingCallback::protocol, ComponentOptions{});
    if (!protocol) {
      error_ = "invalid protocol pattern: " + protocol.error();
      return false;
    }
    if (matches_a_special_scheme(*protocol)) protocol_matches_special_scheme_ = true;
    return true;
  }

  bool step();

  std::string_view input_;
  std::vector<Token> tokens_;
  UrlPatternInit result_;
  size_t component_start_ = 0;
  size_t token_index_ = 0;
  size_t token_increment_ = 1;
  size_t group_depth_ = 0;
  size_t hostname_ipv6_bracket_depth_ = 0;
  bool protocol_matches_special_scheme_ = false;
  State state_ = State::init;
  std::string error_;
};

// One turn of the loop in https://urlpattern.spec.whatwg.org/#parse-a-constructor-string,
// for a token that is not the end token and not inside a group.
bool ConstructorStringParser::step() {
  switch (state_) {
    case State::init:
      // If the result of running is a protocol suffix given parser is true, then run rewind
      // and set state given parser and "protocol".
      if (is_protocol_suffix()) rewind_and_set_state(State::protocol);
      break;
    case State::protocol:
      if (is_protocol_suffix()) {
        // 1. Run compute protocol matches a special scheme flag given parser.
        if (!compute_protocol_matches_special_scheme()) return false;
        // 2-5. "//" next: authority, skipping 3; otherwise a special scheme goes to the
        // authority too and anything else to the pathname, skipping 1.
        State next_state = State::pathname;
        size_t skip = 1;
        if (next_is_authority_slashes()) {
          next_state = State::authority;
          skip = 3;
        } else if (protocol_matches_special_scheme_) {
          next_state = State::authority;
        }
        change_state(next_state, skip);
      }
      break;
    case State::authority:
      if (is_identity_terminator()) {
        rewind_and_set_state(State::username);
      } else if (is_pathname_start() || is_search_prefix() || is_hash_prefix()) {
        rewind_and_set_state(State::hostname);
      }
      break;
    case State::username:
      if (is_password_prefix()) {
        change_state(State::password, 1);
      } else if (is_identity_terminator()) {
        change_state(State::hostname, 1);
      }
      break;
    case State::password:
      if (is_identity_terminator()) change_state(State::hostname, 1);
      break;
    case State::hostname:
      if (is_ipv6_open()) {
        ++hostname_ipv6_bracket_depth_;
      } else if (is_ipv6_close()) {
        --hostname_ipv6_bracket_depth_;
      } else if (is_port_prefix() && hostname_ipv6_bracket_depth_ == 0) {
        change_state(State::port, 1);
      } else if (is_pathname_start()) {
        change_state(State::pathname, 0);
      } else if (is_search_prefix()) {
        change_state(State::search, 1);
      } else if (is_hash_prefix()) {
        change_state(State::hash, 1);
      }
      break;
    case State::port:
      if (is_pathname_start()) {
        change_state(State::pathname, 0);
      } else if (is_search_prefix()) {
        change_state(State::search, 1);
      } else if (is_hash_prefix()) {
        change_state(State::hash, 1);
      }
      break;
    case State::pathname:
      if (is_search_prefix()) {
        change_state(State::search, 1);
      } else if (is_hash_prefix()) {
        change_state(State::hash, 1);
      }
      break;
    case State::search:
      if (is_hash_prefix()) change_state(State::hash, 1);
      break;
    case State::hash:
    case State::done: break;
  }
  return true;
}

base::Result<UrlPatternInit, std::string> ConstructorStringParser::run() {
  // 2. Set parser's token list to the result of running tokenize given input and "lenient".
  auto tokens = pattern::tokenize(input_, pattern::TokenizePolicy::lenient);
  if (!tokens) return base::fail(tokens.error());
  tokens_ = std::move(*tokens);
  // 3. While parser's token index is less than parser's token list size:
  while (token_index_ < tokens_.size()) {
    // 3.1. Set parser's token increment to 1.
    token_increment_ = 1;
    // 3.2. If parser's token list[parser's token index]'s type is "end" then:
    if (tokens_[token_index_].type == TokenType::end) {
      if (state_ == State::init) {
        // 3.2.1. If parser's state is "init": rewind; then a hash prefix, a search prefix,
        // or else a pathname; continue.
        rewind();
        if (is_hash_prefix()) {
          change_state(State::hash, 1);
        } else if (is_search_prefix()) {
          change_state(State::search, 1);
        } else {
          change_state(State::pathname, 0);
        }
        token_index_ += token_increment_;
        continue;
      }
      if (state_ == State::authority) {
        // 3.2.2. If parser's state is "authority": rewind and set state to "hostname".
        rewind_and_set_state(State::hostname);
        token_index_ += token_increment_;
        continue;
      }
      // 3.2.3-3.2.4. Run change state given parser, "done" and 0; break.
      change_state(State::done, 0);
      break;
    }
    // 3.3. If the result of running is a group open given parser is true: increment group
    // depth and continue.
    if (is_group_open()) {
      ++group_depth_;
      token_index_ += token_increment_;
      continue;
    }
    // 3.4. If parser's group depth is greater than 0: a group close decrements it; any other
    // token is skipped.
    if (group_depth_ > 0) {
      if (is_group_close()) {
        --group_depth_;
      } else {
        token_index_ += token_increment_;
        continue;
      }
    }
    // 3.5. Switch on parser's state.
    if (!step()) return base::fail(error_);
    // 3.6. Increment parser's token index by parser's token increment.
    token_index_ += token_increment_;
  }
  // 4. If parser's result contains "hostname" and not "port", then set parser's
  // result["port"] to the empty string.
  if (result_.hostname && !result_.port) result_.port = "";
  return result_;
}

}  // namespace

base::Result<UrlPatternInit, std::string> parse_constructor_string(std::string_view input) {
  return ConstructorStringParser(input).run();
}

}  // namespace web
