#include "shell/json_depth.h"

#include "shell/json_quick_read.h"

namespace shell {
namespace {

// Reads the text once more, only when it failed, for the parser's own account of the fault.
struct FaultFinder : nlohmann::json_sax<nlohmann::json> {
  std::string why;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    why = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (const size_t bracket = why.find("] "); why.starts_with("[json.exception.") && bracket != std::string::npos)
      why.erase(0, bracket + 2);
    return false;
  }
};

}  // namespace

std::size_t json_nesting_depth(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Unmatched closers are ignored, so the unsigned count cannot wrap: "]]{" gives 1.
      --depth;
    }
  }
  return deepest;
}

bool nests_deeper_than(const nlohmann::json& value, std::size_t levels) {
  if (!value.is_structured()) return false;
  if (levels == 0) return true;
  for (const auto& item : value)
    if (nests_deeper_than(item, levels - 1)) return true;
  return false;
}

namespace {

base::Result<nlohmann::json, std::string> parse_outside(std::string_view text, bool padded) {
  if (text.empty()) return base::fail("it is empty");
  // Well-formed text of bounded depth is the common case, and the quick reader's alone; the
  // reasons for a refusal are nlohmann's, whatever the quick reader found.
  if (auto quick = read_json_quickly(text, max_json_depth, padded)) return std::move(*quick);
  if (const size_t depth = json_nesting_depth(text); depth > max_json_depth)
    return base::fail("it nests " + std::to_string(depth) + " levels deep; at most " + std::to_string(max_json_depth) +
                      " are taken");
  // The parser takes a NUL byte for the end of the text, and would accept what comes before.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    return base::fail("it holds a NUL character at byte " + std::to_string(nul));
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_discarded()) return value;
  FaultFinder finder;
  nlohmann::json::sax_parse(text, &finder);
  if (finder.why.empty()) finder.why = "it is not JSON";
  return base::fail(std::move(finder.why));
}

}  // namespace

base::Result<nlohmann::json, std::string> parse_outside_json_or_why(std::string_view text) {
  return parse_outside(text, false);
}

base::Result<nlohmann::json, std::string> parse_outside_json_text_or_why(const std::string& text) {
  return parse_outside(text, text.capacity() - text.size() >= quick_read_padding);
}

nlohmann::json parse_outside_json(std::string_view text) {
  auto value = parse_outside_json_or_why(text);
  return value ? std::move(value).value() : nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace shell
