// The basic URL parser, https://url.spec.whatwg.org/#concept-basic-url-parser, as a state
// machine with one function per state. Without a URL or state override (we have no setters),
// with UTF-8 as the encoding. Each function quotes the steps of its state; validation errors
// that do not return failure are not reported.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "web/percent_encode.h"
#include "web/unicode.h"
#include "web/url.h"
#include "web/url_override.h"

namespace web {

namespace {

constexpr int kEof = -1;

bool is_ascii_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }
bool is_ascii_alphanumeric(int c) { return is_ascii_alpha(c) || is_ascii_digit(c); }
char ascii_lower(int c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

bool equals_ignore_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// https://url.spec.whatwg.org/#single-dot-path-segment
bool is_single_dot_segment(std::string_view s) {
  if (s.empty() || s.size() > 3 || (s[0] != '.' && s[0] != '%')) return false;
  return s == "." || equals_ignore_case(s, "%2e");
}

// https://url.spec.whatwg.org/#double-dot-path-segment
bool is_double_dot_segment(std::string_view s) {
  if (s.size() < 2 || s.size() > 6 || (s[0] != '.' && s[0] != '%')) return false;
  return s == ".." || equals_ignore_case(s, ".%2e") || equals_ignore_case(s, "%2e.") || equals_ignore_case(s, "%2e%2e");
}

// https://url.spec.whatwg.org/#windows-drive-letter
bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(s[0])) && (s[1] == ':' || s[1] == '|');
}

// https://url.spec.whatwg.org/#normalized-windows-drive-letter
bool is_normalized_windows_drive_letter(std::string_view s) { return is_windows_drive_letter(s) && s[1] == ':'; }

// https://url.spec.whatwg.org/#start-with-a-windows-drive-letter
bool starts_with_windows_drive_letter(std::string_view s) {
  if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
  if (s.size() == 2) return true;
  char third = s[2];
  return third == '/' || third == '\\' || third == '?' || third == '#';
}

bool is_c0_control_or_space(unsigned char c) { return c <= 0x20; }

// Step 2-3 of the basic URL parser: strip leading and trailing C0 controls and spaces (only
// without a state override), and remove every ASCII tab or newline. Input that is not UTF-8
// is first read the way a JavaScript string becomes a USVString: each ill-formed sequence is
// one U+FFFD. Most inputs need none of it; then the input is used as it is, without a copy.
std::string_view clean_input(std::string_view input, bool trim, std::string& storage) {
  if (trim) {
    size_t begin = 0, end = input.size();
    while (begin < end && is_c0_control_or_space(static_cast<unsigned char>(input[begin]))) ++begin;
    while (end > begin && is_c0_control_or_space(static_cast<unsigned char>(input[end - 1]))) --end;
    input = input.substr(begin, end - begin);
  }
  // Eight bytes at a time: any byte with its high bit set, any byte equal to a tab or newline.
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  auto has_byte = [](uint64_t word, uint8_t value) {
    uint64_t x = word ^ (kOnes * value);
    return ((x - kOnes) & ~x & kHighs) != 0;
  };
  bool ascii = true;
  bool tab_or_newline = false;
  size_t i = 0;
  for (; i + 8 <= input.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, input.data() + i, 8);
    ascii = ascii && (word & kHighs) == 0;
    tab_or_newline = tab_or_newline || has_byte(word, '\t') || has_byte(word, '\n') || has_byte(word, '\r');
  }
  for (; i < input.size(); ++i) {
    char c = input[i];
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    tab_or_newline = tab_or_newline || c == '\t' || c == '\n' || c == '\r';
  }
  if (!tab_or_newline && (ascii || is_valid_utf8(input))) return input;
  storage.reserve(input.size());
  for (char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') storage.push_back(c);
  }
  if (!ascii && !is_valid_utf8(storage)) storage = utf8_decode_without_bom(storage);
  return storage;
}

}  // namespace

// https://url.spec.whatwg.org/#concept-basic-url-parser
class UrlParser {
 public:
  UrlParser(std::string_view input, const Url* base) : input_(clean_input(input, true, storage_)), base_(base) {}
  UrlParser(std::string_view input, const Url& url, StateOverride state_override)
      : input_(clean_input(input, false, storage_)), base_(nullptr), url_(url), override_(state_override) {
    switch (state_override) {
      case StateOverride::hostname: state_ = State::host; break;
      case StateOverride::port: state_ = State::port; break;
      case StateOverride::path_start: state_ = State::path_start; break;
      case StateOverride::opaque_path: state_ = State::opaque_path; break;
      case StateOverride::query: state_ = State::query; break;
      case StateOverride::fragment: state_ = State::fragment; break;
    }
  }

  std::optional<Url> run();

 private:
  // https://url.spec.whatwg.org/#url-parsing: the states of the state machine.
  enum class State {
    scheme_start,                      // #scheme-start-state
    scheme,                            // #scheme-state
    no_scheme,                         // #no-scheme-state
    special_relative_or_authority,     // #special-relative-or-authority-state
    path_or_authority,                 // #path-or-authority-state
    relative,                          // #relative-state
    relative_slash,                    // #relative-slash-state
    special_authority_slashes,         // #special-authority-slashes-state
    special_authority_ignore_slashes,  // #special-authority-ignore-slashes-state
    authority,                         // #authority-state
    host,                              // #host-state (and the hostname state)
    port,                              // #port-state
    file,                              // #file-state
    file_slash,                        // #file-slash-state
    file_host,                         // #file-host-state
    path_start,                        // #path-start-state
    path,                              // #path-state
    opaque_path,                       // #cannot-be-a-base-url-path-state
    query,                             // #query-state
    fragment,                          // #fragment-state
  };

  // Each state function returns false for failure.
  bool scheme_start_state(int c);
  bool scheme_state(int c);
  bool no_scheme_state(int c);
  bool special_relative_or_authority_state(int c);
  bool path_or_authority_state(int c);
  bool relative_state(int c);
  bool relative_slash_state(int c);
  bool special_authority_slashes_state(int c);
  bool special_authority_ignore_slashes_state(int c);
  bool authority_state(int c);
  bool host_state(int c);
  bool port_state(int c);
  bool file_state(int c);
  bool file_slash_state(int c);
  bool file_host_state(int c);
  bool path_start_state(int c);
  bool path_state(int c);
  bool opaque_path_state(int c);
  bool query_state(int c);
  bool fragment_state(int c);

  bool run_state(int c);

  // "remaining": the code points after pointer.
  std::string_view remaining() const {
    size_t next = static_cast<size_t>(pointer_ + 1);
    return next <= input_.size() ? std::string_view(input_).substr(next) : std::string_view();
  }
  bool remaining_starts_with(char c) const {
    std::string_view rest = remaining();
    return !rest.empty() && rest[0] == c;
  }
  std::string_view from_pointer() const {
    size_t at = static_cast<size_t>(pointer_);
    return at <= input_.size() ? std::string_view(input_).substr(at) : std::string_view();
  }
  bool special_backslash(int c) const { return url_.special_ && c == '\\'; }

  void set_scheme(std::string scheme) {
    url_.scheme_ = std::move(scheme);
    url_.special_ = is_special_scheme(url_.scheme_);
  }
  void set_host(Host host) {
    url_.host_kind_ = host.kind;
    url_.host_ = std::move(host.text);
  }
  void set_empty_host() {
    url_.host_kind_ = HostKind::empty;
    url_.host_ = std::string();
  }
  void copy_authority_from_base() {
    url_.username_ = base_->username_;
    url_.password_ = base_->password_;
    url_.host_ = base_->host_;
    url_.host_kind_ = base_->host_kind_;
    url_.port_ = base_->port_;
  }

  // https://url.spec.whatwg.org/#shorten-a-urls-path
  void shorten_path() {
    // 3. If url's scheme is "file", path's size is 1, and path[0] is a normalized Windows
    // drive letter, then return.
    if (url_.scheme_ == "file" && url_.path_.size() == 1 && is_normalized_windows_drive_letter(url_.path_[0])) {
      return;
    }
    // 4. Remove path's last item, if any.
    if (!url_.path_.empty()) url_.path_.pop_back();
  }

  // The end of the run of code points from pointer that a state takes as they come, stopping
  // at the first one for which stop(c) is true. States use it to consume such runs in one go,
  // with the same effect as one code point per turn of the state machine.
  template <class Stop>
  size_t run_end(Stop&& stop) const {
    size_t i = static_cast<size_t>(pointer_);
    while (i < input_.size() && !stop(static_cast<unsigned char>(input_[i]))) ++i;
    return i;
  }
  std::string_view run_from_pointer(size_t end) const {
    return input_.substr(static_cast<size_t>(pointer_), end - static_cast<size_t>(pointer_));
  }

  std::string storage_;  // the cleaned input, when cleaning changed it
  std::string_view input_;
  const Url* base_;
  Url url_;
  State state_ = State::scheme_start;
  std::ptrdiff_t pointer_ = 0;
  std::string buffer_;
  bool at_sign_seen_ = false;
  bool inside_brackets_ = false;
  bool password_token_seen_ = false;
  std::optional<StateOverride> override_;
  bool returned_ = false;  // a state said "return" (only with a state override)
};

std::optional<Url> UrlParser::run() {
  // "Keep running the following state machine by switching on state. If after a run pointer
  // points to the EOF code point, go to the next step. Otherwise, increase pointer by 1 and
  // continue with the state machine."
  const auto size = static_cast<std::ptrdiff_t>(input_.size());
  for (;;) {
    int c =
        (pointer_ >= 0 && pointer_ < size) ? static_cast<unsigned char>(input_[static_cast<size_t>(pointer_)]) : kEof;
    if (!run_state(c)) return std::nullopt;
    if (returned_ || pointer_ >= size) break;
    ++pointer_;
  }
  return std::move(url_);
}

bool UrlParser::run_state(int c) {
  switch (state_) {
    case State::scheme_start: return scheme_start_state(c);
    case State::scheme: return scheme_state(c);
    case State::no_scheme: return no_scheme_state(c);
    case State::special_relative_or_authority: return special_relative_or_authority_state(c);
    case State::path_or_authority: return path_or_authority_state(c);
    case State::relative: return relative_state(c);
    case State::relative_slash: return relative_slash_state(c);
    case State::special_authority_slashes: return special_authority_slashes_state(c);
    case State::special_authority_ignore_slashes: return special_authority_ignore_slashes_state(c);
    case State::authority: return authority_state(c);
    case State::host: return host_state(c);
    case State::port: return port_state(c);
    case State::file: return file_state(c);
    case State::file_slash: return file_slash_state(c);
    case State::file_host: return file_host_state(c);
    case State::path_start: return path_start_state(c);
    case State::path: return path_state(c);
    case State::opaque_path: return opaque_path_state(c);
    case State::query: return query_state(c);
    case State::fragment: return fragment_state(c);
  }
  return false;
}

// https://url.spec.whatwg.org/#scheme-start-state
bool UrlParser::scheme_start_state(int c) {
  // 1. If c is an ASCII alpha, append c, lowercased, to buffer, and set state to scheme state.
  if (is_ascii_alpha(c)) {
    buffer_.push_back(ascii_lower(c));
    state_ = State::scheme;
    return true;
  }
  // 2. Otherwise, if state override is not given, set state to no scheme state and decrease
  // pointer by 1.
  state_ = State::no_scheme;
  --pointer_;
  return true;
}

// https://url.spec.whatwg.org/#scheme-state
bool UrlParser::scheme_state(int c) {
  // 1. If c is an ASCII alphanumeric, U+002B (+), U+002D (-), or U+002E (.), append c,
  // lowercased, to buffer.
  if (is_ascii_alphanumeric(c) || c == '+' || c == '-' || c == '.') {
    size_t end = run_end([](int x) { return !(is_ascii_alphanumeric(x) || x == '+' || x == '-' || x == '.'); });
    for (char x : run_from_pointer(end)) buffer_.push_back(ascii_lower(static_cast<unsigned char>(x)));
    pointer_ = static_cast<std::ptrdiff_t>(end) - 1;
    return true;
  }
  // 2. Otherwise, if c is U+003A (:), then:
  if (c == ':') {
    // 2.2. Set url's scheme to buffer. 2.4. Set buffer to the empty string.
    set_scheme(std::move(buffer_));
    buffer_.clear();
    // 2.5. If url's scheme is "file", then set state to file state.
    if (url_.scheme_ == "file") {
      state_ = State::file;
    } else if (url_.special_ && base_ && base_->scheme_ == url_.scheme_) {
      // 2.6. Otherwise, if url is special, base is non-null, and base's scheme is url's
      // scheme: set state to special relative or authority state.
      state_ = State::special_relative_or_authority;
    } else if (url_.special_) {
      // 2.7. Otherwise, if url is special, set state to special authority slashes state.
      state_ = State::special_authority_slashes;
    } else if (remaining_starts_with('/')) {
      // 2.8. Otherwise, if remaining starts with an U+002F (/), set state to path or
      // authority state and increase pointer by 1.
      state_ = State::path_or_authority;
      ++pointer_;
    } else {
      // 2.9. Otherwise, set url's path to the empty string and set state to opaque path state.
      url_.opaque_path_ = true;
      state_ = State::opaque_path;
    }
    return true;
  }
  // 3. Otherwise, if state override is not given, set buffer to the empty string, state to no
  // scheme state, and start over (from the first code point in input).
  buffer_.clear();
  state_ = State::no_scheme;
  pointer_ = -1;
  return true;
}

// https://url.spec.whatwg.org/#no-scheme-state
bool UrlParser::no_scheme_state(int c) {
  // 1. If base is null, or base has an opaque path and c is not U+0023 (#), missing-scheme-
  // non-relative-URL validation error, return failure.
  if (!base_ || (base_->opaque_path_ && c != '#')) return false;
  // 2. Otherwise, if base has an opaque path and c is U+0023 (#), set url's scheme to base's
  // scheme, url's path to base's path, url's query to base's query, url's fragment to the
  // empty string, and set state to fragment state.
  if (base_->opaque_path_ && c == '#') {
    set_scheme(base_->scheme_);
    url_.opaque_path_ = true;
    url_.opaque_path_text_ = base_->opaque_path_text_;
    url_.query_ = base_->query_;
    url_.fragment_ = std::string();
    state_ = State::fragment;
    return true;
  }
  // 3. Otherwise, if base's scheme is not "file", set state to relative state and decrease
  // pointer by 1. 4. Otherwise, set state to file state and decrease pointer by 1.
  state_ = base_->scheme_ != "file" ? State::relative : State::file;
  --pointer_;
  return true;
}

// https://url.spec.whatwg.org/#special-relative-or-authority-state
bool UrlParser::special_relative_or_authority_state(int c) {
  // 1. If c is U+002F (/) and remaining starts with U+002F (/), then set state to special
  // authority ignore slashes state and increase pointer by 1.
  if (c == '/' && remaining_starts_with('/')) {
    state_ = State::special_authority_ignore_slashes;
    ++pointer_;
    return true;
  }
  // 2. Otherwise, special-scheme-missing-following-solidus validation error, set state to
  // relative state and decrease pointer by 1.
  state_ = State::relative;
  --pointer_;
  return true;
}

// https://url.spec.whatwg.org/#path-or-authority-state
bool UrlParser::path_or_authority_state(int c) {
  // 1. If c is U+002F (/), then set state to authority state.
  // 2. Otherwise, set state to path state, and decrease pointer by 1.
  if (c == '/') {
    state_ = State::authority;
  } else {
    state_ = State::path;
    --pointer_;
  }
  return true;
}

// https://url.spec.whatwg.org/#relative-state
bool UrlParser::relative_state(int c) {
  // 2. Set url's scheme to base's scheme.
  set_scheme(base_->scheme_);
  // 3. If c is U+002F (/), then set state to relative slash state.
  // 4. Otherwise, if url is special and c is U+005C (\), set state to relative slash state.
  if (c == '/' || special_backslash(c)) {
    state_ = State::relative_slash;
    return true;
  }
  // 5.1. Set url's username, password, host, port, path and query to base's.
  copy_authority_from_base();
  url_.path_ = base_->path_;
  url_.query_ = base_->query_;
  if (c == '?') {
    // 5.2. If c is U+003F (?), then set url's query to the empty string, and state to query.
    url_.query_ = std::string();
    state_ = State::query;
  } else if (c == '#') {
    // 5.3. Otherwise, if c is U+0023 (#), set url's fragment to the empty string and state to
    // fragment state.
    url_.fragment_ = std::string();
    state_ = State::fragment;
  } else if (c != kEof) {
    // 5.4. Otherwise, if c is not the EOF code point: set url's query to null, shorten url's
    // path, set state to path state and decrease pointer by 1.
    url_.query_.reset();
    shorten_path();
    state_ = State::path;
    --pointer_;
  }
  return true;
}

// https://url.spec.whatwg.org/#relative-slash-state
bool UrlParser::relative_slash_state(int c) {
  // 1. If url is special and c is U+002F (/) or U+005C (\): set state to special authority
  // ignore slashes state.
  if (url_.special_ && (c == '/' || c == '\\')) {
    state_ = State::special_authority_ignore_slashes;
  } else if (c == '/') {
    // 2. Otherwise, if c is U+002F (/), then set state to authority state.
    state_ = State::authority;
  } else {
    // 3. Otherwise, set url's username, password, host and port to base's, state to path
    // state, and then, decrease pointer by 1.
    copy_authority_from_base();
    state_ = State::path;
    --pointer_;
  }
  return true;
}

// https://url.spec.whatwg.org/#special-authority-slashes-state
bool UrlParser::special_authority_slashes_state(int c) {
  // 1. If c is U+002F (/) and remaining starts with U+002F (/), then set state to special
  // authority ignore slashes state and increase pointer by 1.
  // 2. Otherwise, validation error, set state to special authority ignore slashes state and
  // decrease pointer by 1.
  state_ = State::special_authority_ignore_slashes;
  if (c == '/' && remaining_starts_with('/')) {
    ++pointer_;
  } else {
    --pointer_;
  }
  return true;
}

// https://url.spec.whatwg.org/#special-authority-ignore-slashes-state
bool UrlParser::special_authority_ignore_slashes_state(int c) {
  // 1. If c is neither U+002F (/) nor U+005C (\), then set state to authority state and
  // decrease pointer by 1. 2. Otherwise, special-scheme-missing-following-solidus validation
  // error.
  if (c != '/' && c != '\\') {
    state_ = State::authority;
    --pointer_;
  }
  return true;
}

// https://url.spec.whatwg.org/#authority-state
bool UrlParser::authority_state(int c) {
  // 1. If c is U+0040 (@), then:
  if (c == '@') {
    // 1.2. If atSignSeen is true, then prepend "%40" to buffer.
    if (at_sign_seen_) buffer_.insert(0, "%40");
    // 1.3. Set atSignSeen to true.
    at_sign_seen_ = true;
    // 1.4. For each codePoint in buffer: the first ":" switches from username to password;
    // every other code point is UTF-8 percent-encoded with the userinfo percent-encode set.
    for (size_t i = 0; i < buffer_.size(); ++i) {
      char code_point = buffer_[i];
      if (code_point == ':' && !password_token_seen_) {
        password_token_seen_ = true;
        continue;
      }
      std::string& target = password_token_seen_ ? url_.password_ : url_.username_;
      percent_encode_append(target, std::string_view(&buffer_[i], 1), EncodeSet::userinfo);
    }
    // 1.5. Set buffer to the empty string.
    buffer_.clear();
    return true;
  }
  // 2. Otherwise, if c is the EOF code point, U+002F (/), U+003F (?), or U+0023 (#), or url is
  // special and c is U+005C (\), then:
  if (c == kEof || c == '/' || c == '?' || c == '#' || special_backslash(c)) {
    // 2.1. If atSignSeen is true and buffer is the empty string, host-missing validation
    // error, return failure.
    if (at_sign_seen_ && buffer_.empty()) return false;
    // 2.2. Decrease pointer by buffer's code point length + 1, set buffer to the empty string,
    // and set state to host state.
    pointer_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
    buffer_.clear();
    state_ = State::host;
    return true;
  }
  // 3. Otherwise, append c to buffer (and the code points after it up to the next one that
  // this state acts on).
  const bool special = url_.special_;
  size_t end =
      run_end([special](int x) { return x == '@' || x == '/' || x == '?' || x == '#' || (special && x == '\\'); });
  buffer_.append(run_from_pointer(end));
  pointer_ = static_cast<std::ptrdiff_t>(end) - 1;
  return true;
}

// https://url.spec.whatwg.org/#host-state
bool UrlParser::host_state(int c) {
  // 1. If state override is given and url's scheme is "file", then decrease pointer by 1 and
  // set state to file host state. (Our overrides never reach a file URL here.)
  // 2. Otherwise, if c is U+003A (:) and insideBrackets is false, then:
  if (c == ':' && !inside_brackets_) {
    // 2.1. If buffer is the empty string, host-missing validation error, return failure.
    if (buffer_.empty()) return false;
    // 2.2. If state override is given and state override is hostname state, then return
    // failure.
    if (override_ == StateOverride::hostname) return false;
    // 2.3. Let host be the result of host parsing buffer with url is not special.
    std::optional<Host> host = parse_host(buffer_, !url_.special_);
    // 2.4. If host is failure, then return failure.
    if (!host) return false;
    // 2.5. Set url's host to host, buffer to the empty string, and state to port state.
    set_host(std::move(*host));
    buffer_.clear();
    state_ = State::port;
    return true;
  }
  // 3. Otherwise, if c is the EOF code point, U+002F (/), U+003F (?), or U+0023 (#), or url is
  // special and c is U+005C (\), then decrease pointer by 1, and then:
  if (c == kEof || c == '/' || c == '?' || c == '#' || special_backslash(c)) {
    --pointer_;
    // 3.1. If url is special and buffer is the empty string, host-missing validation error,
    // return failure.
    if (url_.special_ && buffer_.empty()) return false;
    // 3.2. Otherwise, if state override is given, buffer is the empty string, and either url
    // includes credentials or url's port is non-null, return failure.
    if (override_ && buffer_.empty() && (url_.includes_credentials() || url_.port_)) return false;
    // 3.3. Let host be the result of host parsing buffer with url is not special.
    std::optional<Host> host = parse_host(buffer_, !url_.special_);
    // 3.4. If host is failure, then return failure.
    if (!host) return false;
    // 3.5. Set url's host to host, buffer to the empty string, and state to path start state.
    set_host(std::move(*host));
    buffer_.clear();
    state_ = State::path_start;
    // 3.6. If state override is given, then return.
    if (override_) returned_ = true;
    return true;
  }
  // 4. Otherwise: "[" sets insideBrackets, "]" clears it; append c to buffer. (And so on for
  // the code points after it, up to the next one that this state acts on.)
  size_t i = static_cast<size_t>(pointer_);
  for (; i < input_.size(); ++i) {
    char x = input_[i];
    if ((x == ':' && !inside_brackets_) || x == '/' || x == '?' || x == '#' || (url_.special_ && x == '\\')) break;
    if (x == '[') inside_brackets_ = true;
    if (x == ']') inside_brackets_ = false;
  }
  buffer_.append(run_from_pointer(i));
  pointer_ = static_cast<std::ptrdiff_t>(i) - 1;
  return true;
}

// https://url.spec.whatwg.org/#port-state
bool UrlParser::port_state(int c) {
  // 1. If c is an ASCII digit, append c to buffer.
  if (is_ascii_digit(c)) {
    buffer_.push_back(static_cast<char>(c));
    return true;
  }
  // 2. Otherwise, if c is the EOF code point, U+002F (/), U+003F (?), or U+0023 (#); or url
  // is special and c is U+005C (\), then:
  if (c == kEof || c == '/' || c == '?' || c == '#' || special_backslash(c) || override_) {
    // 2.1. If buffer is not the empty string:
    if (!buffer_.empty()) {
      // 2.1.1. Let port be the mathematical integer value that is represented by buffer in
      // radix-10 using ASCII digits for digits with values 0 through 9.
      // 2.1.2. If port is greater than 2^16 − 1, port-out-of-range validation error, failure.
      uint32_t port = 0;
      for (char digit : buffer_) {
        port = port * 10 + static_cast<uint32_t>(digit - '0');
        if (port > 65535) return false;
      }
      // 2.1.3. Set url's port to null, if port is url's scheme's default port; otherwise to port.
      if (default_port(url_.scheme_) == port) {
        url_.port_.reset();
      } else {
        url_.port_ = static_cast<uint16_t>(port);
      }
      // 2.1.4. Set buffer to the empty string.
      buffer_.clear();
    }
    // 2.2. If state override is given, then return.
    if (override_) {
      returned_ = true;
      return true;
    }
    // 2.3. Set state to path start state and decrease pointer by 1.
    state_ = State::path_start;
    --pointer_;
    return true;
  }
  // 3. Otherwise, port-invalid validation error, return failure.
  return false;
}

// https://url.spec.whatwg.org/#file-state
bool UrlParser::file_state(int c) {
  // 1. Set url's scheme to "file". 2. Set url's host to the empty string.
  set_scheme("file");
  set_empty_host();
  // 3. If c is U+002F (/) or U+005C (\), then set state to file slash state.
  if (c == '/' || c == '\\') {
    state_ = State::file_slash;
    return true;
  }
  // 4. Otherwise, if base is non-null and base's scheme is "file":
  if (base_ && base_->scheme_ == "file") {
    // 4.1. Set url's host to base's host, url's path to a clone of base's path, and url's
    // query to base's query.
    url_.host_ = base_->host_;
    url_.host_kind_ = base_->host_kind_;
    url_.path_ = base_->path_;
    url_.query_ = base_->query_;
    if (c == '?') {
      // 4.2. If c is U+003F (?), then set url's query to the empty string and state to query.
      url_.query_ = std::string();
      state_ = State::query;
    } else if (c == '#') {
      // 4.3. Otherwise, if c is U+0023 (#), set url's fragment to the empty string and state
      // to fragment state.
      url_.fragment_ = std::string();
      state_ = State::fragment;
    } else if (c != kEof) {
      // 4.4.1. Set url's query to null.
      url_.query_.reset();
      // 4.4.2. If the code point substring from pointer to the end of input does not start
      // with a Windows drive letter, then shorten url's path.
      // 4.4.3. Otherwise: file-invalid-Windows-drive-letter validation error, set url's path
      // to « ».
      if (!starts_with_windows_drive_letter(from_pointer())) {
        shorten_path();
      } else {
        url_.path_.clear();
      }
      // 4.4.4. Set state to path state and decrease pointer by 1.
      state_ = State::path;
      --pointer_;
    }
    return true;
  }
  // 5. Otherwise, set state to path state, and decrease pointer by 1.
  state_ = State::path;
  --pointer_;
  return true;
}

// https://url.spec.whatwg.org/#file-slash-state
bool UrlParser::file_slash_state(int c) {
  // 1. If c is U+002F (/) or U+005C (\), then set state to file host state.
  if (c == '/' || c == '\\') {
    state_ = State::file_host;
    return true;
  }
  // 2.1. If base is non-null and base's scheme is "file", then:
  if (base_ && base_->scheme_ == "file") {
    // 2.1.1. Set url's host to base's host.
    url_.host_ = base_->host_;
    url_.host_kind_ = base_->host_kind_;
    // 2.1.2. If the code point substring from pointer to the end of input does not start with
    // a Windows drive letter and base's path[0] is a normalized Windows drive letter, then
    // append base's path[0] to url's path.
    if (!starts_with_windows_drive_letter(from_pointer()) && !base_->path_.empty() &&
        is_normalized_windows_drive_letter(base_->path_[0])) {
      url_.path_.push_back(base_->path_[0]);
    }
  }
  // 2.2. Set state to path state, and decrease pointer by 1.
  state_ = State::path;
  --pointer_;
  return true;
}

// https://url.spec.whatwg.org/#file-host-state
bool UrlParser::file_host_state(int c) {
  // 1. If c is the EOF code point, U+002F (/), U+005C (\), U+003F (?), or U+0023 (#), then
  // decrease pointer by 1 and then:
  if (c == kEof || c == '/' || c == '\\' || c == '?' || c == '#') {
    --pointer_;
    if (is_windows_drive_letter(buffer_)) {
      // 1.1. If state override is not given and buffer is a Windows drive letter,
      // file-invalid-Windows-drive-letter-host validation error, set state to path state.
      // (buffer is deliberately not reset; the path state uses it.)
      state_ = State::path;
    } else if (buffer_.empty()) {
      // 1.2. Otherwise, if buffer is the empty string: set url's host to the empty string and
      // state to path start state.
      set_empty_host();
      state_ = State::path_start;
    } else {
      // 1.3.1. Let host be the result of host parsing buffer with url is not special.
      std::optional<Host> host = parse_host(buffer_, !url_.special_);
      // 1.3.2. If host is failure, then return failure.
      if (!host) return false;
      // 1.3.3. If host is "localhost", then set host to the empty string.
      if (host->text == "localhost") host = Host{HostKind::empty, std::string()};
      // 1.3.4-6. Set url's host to host, buffer to the empty string, state to path start.
      set_host(std::move(*host));
      buffer_.clear();
      state_ = State::path_start;
    }
    return true;
  }
  // 2. Otherwise, append c to buffer.
  buffer_.push_back(static_cast<char>(c));
  return true;
}

// https://url.spec.whatwg.org/#path-start-state
bool UrlParser::path_start_state(int c) {
  if (url_.special_) {
    // 1. If url is special: set state to path state; if c is neither U+002F (/) nor U+005C
    // (\), decrease pointer by 1.
    state_ = State::path;
    if (c != '/' && c != '\\') --pointer_;
  } else if (!override_ && c == '?') {
    // 2. Otherwise, if state override is not given and c is U+003F (?), set url's query to the
    // empty string and state to query state.
    url_.query_ = std::string();
    state_ = State::query;
  } else if (!override_ && c == '#') {
    // 3. Otherwise, if state override is not given and c is U+0023 (#), set url's fragment to
    // the empty string and state to fragment state.
    url_.fragment_ = std::string();
    state_ = State::fragment;
  } else if (c != kEof) {
    // 4. Otherwise, if c is not the EOF code point: set state to path state; if c is not
    // U+002F (/), then decrease pointer by 1.
    state_ = State::path;
    if (c != '/') --pointer_;
  } else if (override_ && !url_.host_) {
    // 5. Otherwise, if state override is given and url's host is null, append the empty
    // string to url's path.
    url_.path_.emplace_back();
  }
  return true;
}

// https://url.spec.whatwg.org/#path-state
bool UrlParser::path_state(int c) {
  // 1. If one of the following is true: c is the EOF code point or U+002F (/); url is special
  // and c is U+005C (\); state override is not given and c is U+003F (?) or U+0023 (#):
  const bool slash = c == '/' || special_backslash(c);
  if (c == kEof || slash || (!override_ && (c == '?' || c == '#'))) {
    if (is_double_dot_segment(buffer_)) {
      // 1.2. If buffer is a double-dot URL path segment, then: shorten url's path; if neither
      // c is U+002F (/), nor url is special and c is U+005C (\), append the empty string to
      // url's path.
      shorten_path();
      if (!slash) url_.path_.emplace_back();
    } else if (is_single_dot_segment(buffer_)) {
      // 1.3. Otherwise, if buffer is a single-dot URL path segment and if neither c is U+002F
      // (/), nor url is special and c is U+005C (\), append the empty string to url's path.
      if (!slash) url_.path_.emplace_back();
    } else {
      // 1.4.1. If url's scheme is "file", url's path is empty, and buffer is a Windows drive
      // letter, then replace the second code point in buffer with U+003A (:).
      if (url_.scheme_ == "file" && url_.path_.empty() && is_windows_drive_letter(buffer_)) {
        buffer_[1] = ':';
      }
      // 1.4.2. Append buffer to url's path.
      if (url_.path_.capacity() == 0) url_.path_.reserve(4);
      url_.path_.push_back(std::move(buffer_));
    }
    // 1.5. Set buffer to the empty string.
    buffer_.clear();
    // 1.6. If c is U+003F (?), then set url's query to the empty string and state to query.
    if (c == '?') {
      url_.query_ = std::string();
      state_ = State::query;
    }
    // 1.7. If c is U+0023 (#), then set url's fragment to the empty string and state to
    // fragment state.
    if (c == '#') {
      url_.fragment_ = std::string();
      state_ = State::fragment;
    }
    return true;
  }
  // 2.3. UTF-8 percent-encode c using the path percent-encode set and append the result to
  // buffer. (And so on up to the next code point that ends the segment.)
  const bool special = url_.special_;
  const bool query_or_fragment_ends = !override_;
  size_t end = run_end([special, query_or_fragment_ends](int x) {
    return x == '/' || (special && x == '\\') || (query_or_fragment_ends && (x == '?' || x == '#'));
  });
  percent_encode_append(buffer_, run_from_pointer(end), EncodeSet::path);
  pointer_ = static_cast<std::ptrdiff_t>(end) - 1;
  return true;
}

// https://url.spec.whatwg.org/#cannot-be-a-base-url-path-state
bool UrlParser::opaque_path_state(int c) {
  if (c == '?') {
    // 1. If c is U+003F (?), then set url's query to the empty string and state to query.
    url_.query_ = std::string();
    state_ = State::query;
  } else if (c == '#') {
    // 2. Otherwise, if c is U+0023 (#), then set url's fragment to the empty string and state
    // to fragment state.
    url_.fragment_ = std::string();
    state_ = State::fragment;
  } else if (c != kEof) {
    // 3. Otherwise, if c is U+0020 SPACE: if remaining starts with U+003F (?) or U+0023 (#),
    // append "%20" to url's path, else append U+0020 SPACE.
    // 4. Otherwise, if c is not the EOF code point, UTF-8 percent-encode c using the C0 control
    // percent-encode set and append the result to url's path. (And so on up to "?" or "#": in
    // such a run only its last space can be followed by one of them.)
    size_t end = run_end([](int x) { return x == '?' || x == '#'; });
    std::string_view run = run_from_pointer(end);
    const bool space_before_stop = end < input_.size() && run.back() == ' ';
    if (space_before_stop) run.remove_suffix(1);
    percent_encode_append(url_.opaque_path_text_, run, EncodeSet::c0_control);
    if (space_before_stop) url_.opaque_path_text_ += "%20";
    pointer_ = static_cast<std::ptrdiff_t>(end) - 1;
  }
  return true;
}

// https://url.spec.whatwg.org/#query-state
bool UrlParser::query_state(int c) {
  // 2. If one of the following is true: state override is not given and c is U+0023 (#); c is
  // the EOF code point; then:
  if ((!override_ && c == '#') || c == kEof) {
    // 2.1. Let queryPercentEncodeSet be the special-query percent-encode set if url is
    // special; otherwise the query percent-encode set.
    // 2.2. Percent-encode after encoding, with encoding, buffer, and queryPercentEncodeSet,
    // and append the result to url's query.
    percent_encode_append(*url_.query_, buffer_, url_.special_ ? EncodeSet::special_query : EncodeSet::query);
    // 2.3. Set buffer to the empty string.
    buffer_.clear();
    // 2.4. If c is U+0023 (#), then set url's fragment to the empty string and state to
    // fragment state.
    if (c == '#') {
      url_.fragment_ = std::string();
      state_ = State::fragment;
    }
    return true;
  }
  // 3. Otherwise, if c is not the EOF code point: append c to buffer. Percent-encoding with
  // UTF-8 works byte by byte, so the run up to the next "#" is encoded into the query at once,
  // which is what encoding the buffer at that "#" would give.
  const bool fragment_ends = !override_;
  size_t end = run_end([fragment_ends](int x) { return fragment_ends && x == '#'; });
  percent_encode_append(*url_.query_, run_from_pointer(end),
                        url_.special_ ? EncodeSet::special_query : EncodeSet::query);
  pointer_ = static_cast<std::ptrdiff_t>(end) - 1;
  return true;
}

// https://url.spec.whatwg.org/#fragment-state
bool UrlParser::fragment_state(int c) {
  // 1. If c is not the EOF code point: UTF-8 percent-encode c using the fragment
  // percent-encode set and append the result to url's fragment.
  if (c != kEof) {
    percent_encode_append(*url_.fragment_, run_from_pointer(input_.size()), EncodeSet::fragment);
    pointer_ = static_cast<std::ptrdiff_t>(input_.size()) - 1;
  }
  return true;
}

std::optional<Url> parse_url(std::string_view input, const Url* base) { return UrlParser(input, base).run(); }

std::optional<Url> parse_with_override(std::string_view input, const Url& url, StateOverride state) {
  UrlParser parser(input, url, state);
  return parser.run();
}

const Url& dummy_url() {
  static const Url url = *parse_url("https://dummy.invalid/");
  return url;
}

Url dummy_url_with_empty_query() {
  Url url = dummy_url();
  url.query_ = std::string();
  return url;
}

Url dummy_url_with_empty_fragment() {
  Url url = dummy_url();
  url.fragment_ = std::string();
  return url;
}

Url dummy_url_with_empty_path() {
  Url url = dummy_url();
  url.path_.clear();
  return url;
}

Url empty_opaque_path_url() {
  Url url;
  url.opaque_path_ = true;
  return url;
}

std::optional<Url> parse_url(std::string_view input, std::string_view base) {
  // https://url.spec.whatwg.org/#api-url-parser: parse the base first; failure is failure.
  std::optional<Url> parsed_base = parse_url(base);
  if (!parsed_base) return std::nullopt;
  return parse_url(input, &*parsed_base);
}

}  // namespace web
