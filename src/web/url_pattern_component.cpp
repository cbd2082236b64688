// A compiled component and its matcher: https://urlpattern.spec.whatwg.org/#compile-a-component
//
// The standard turns a component's parts into one regular expression. For parts of fixed
// text, named groups and wildcards we match the parts directly instead: the regular
// expression the standard generates for them is a concatenation of literals, "[^d]+?"
// (segment wildcard), ".*" (full wildcard) and the modifiers "?", "*" and "+" on
// prefix·inner·suffix units, and for a yes/no answer only the set of places each part can
// end at matters, not which one a lazy quantifier would pick. Component values are always
// ASCII (the canonicalisation percent-encodes everything else), so bytes are code points.
#include <algorithm>
#include <array>
#include <vector>

#include "web/regexp.h"
#include "web/url_pattern_internal.h"

namespace web {

using pattern::encode;
using Modifier = PatternPart::Modifier;
using PartType = PatternPart::Type;

PatternComponent::PatternComponent() : pattern_string_("*") {
  PatternPart part;
  part.type = PartType::full_wildcard;
  part.name = "0";
  parts_.push_back(part);
}
PatternComponent::~PatternComponent() = default;
PatternComponent::PatternComponent(const PatternComponent&) = default;
PatternComponent& PatternComponent::operator=(const PatternComponent&) = default;
PatternComponent::PatternComponent(PatternComponent&&) noexcept = default;
PatternComponent& PatternComponent::operator=(PatternComponent&&) noexcept = default;

namespace {

char fold(char c, bool ignore_case) { return (ignore_case && c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool literal_at(std::string_view value, size_t pos, std::string_view literal, bool ignore_case) {
  if (value.size() - pos < literal.size()) return false;
  if (!ignore_case) return value.compare(pos, literal.size(), literal) == 0;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (fold(value[pos + i], ignore_case) != fold(literal[i], ignore_case)) return false;
  }
  return true;
}

// JavaScript's "." (the full wildcard's) matches every code point but the line terminators.
bool is_line_terminator_at(std::string_view value, size_t pos) {
  char c = value[pos];
  if (c == '\n' || c == '\r') return true;
  return c == '\xE2' && value.size() - pos >= 3 && value[pos + 1] == '\x80' &&
         (value[pos + 2] == '\xA8' || value[pos + 2] == '\xA9');
}

// The places a value can be at after the parts matched so far, one part at a time: from the
// set of places a part may start at, one left-to-right sweep gives the set of places it may
// end at. A wildcard's inner text is a run, so a sweep keeps whether a run is open instead of
// walking each run from each start; the work is parts × positions (× prefix and suffix).
// One flag per place (0..size): a span into the matcher's one buffer.
struct Places {
  char* flags;
  size_t size;
  char& operator[](size_t at) const { return flags[at]; }
  void clear() const { std::fill(flags, flags + size, 0); }
};

class PartSweep {
 public:
  PartSweep(const PatternPart& part, std::string_view value, ComponentOptions options)
      : part_(part), value_(value), options_(options) {}

  // The places one unit of the part (prefix·inner·suffix, or the fixed text) can end at, from
  // any of starts; with repeat, from any of those ends too (unit+). opened is scratch space.
  void ends(const Places& starts, bool repeat, const Places& ends, const Places& opened) const {
    const size_t n = value_.size();
    ends.clear();
    opened.clear();         // where an inner run may begin (after a prefix)
    bool run = false;       // full wildcard: a run that may end here is open
    bool long_run = false;  // segment wildcard: a run of one code unit or more ends here
    // Nothing ends before the first start.
    size_t first = 0;
    while (first <= n && !starts[first]) ++first;
    // A unit of zero length ends where it starts, so when repeating a place can start, then
    // end, then start again: two rounds settle it.
    const int rounds = repeat ? 2 : 1;
    for (size_t at = first; at <= n; ++at) {
      for (int round = 0; round < rounds; ++round) {
        if (starts[at] || (repeat && ends[at])) start_at(at, ends, opened);
        if (part_.type == PartType::full_wildcard) {
          run = run || opened[at];
          if (run) end_at(at, ends);
        } else if (part_.type == PartType::segment_wildcard && long_run) {
          end_at(at, ends);
        }
      }
      if (at == n) break;
      if (part_.type == PartType::full_wildcard && is_line_terminator_at(value_, at)) run = false;
      if (part_.type == PartType::segment_wildcard) {
        // "[^" delimiter "]+?": one code unit or more, none of them the delimiter.
        const bool delimiter = options_.delimiter && value_[at] == options_.delimiter;
        long_run = !delimiter && (long_run || opened[at]);
      }
    }
  }

 private:
  void start_at(size_t at, const Places& ends, const Places& opened) const {
    const bool ignore_case = options_.ignore_case;
    if (part_.type == PartType::fixed_text) {
      if (literal_at(value_, at, part_.value, ignore_case)) ends[at + part_.value.size()] = 1;
      return;
    }
    if (literal_at(value_, at, part_.prefix, ignore_case)) opened[at + part_.prefix.size()] = 1;
  }
  void end_at(size_t at, const Places& ends) const {
    if (literal_at(value_, at, part_.suffix, options_.ignore_case)) ends[at + part_.suffix.size()] = 1;
  }

  const PatternPart& part_;
  std::string_view value_;
  ComponentOptions options_;
};

// The places after the part, with its modifier, into after.
void places_after(const PatternPart& part, const Places& starts, std::string_view value, ComponentOptions options,
                  const Places& after, const Places& scratch) {
  PartSweep sweep(part, value, options);
  switch (part.modifier) {
    case Modifier::none: sweep.ends(starts, false, after, scratch); return;
    case Modifier::one_or_more: sweep.ends(starts, true, after, scratch); return;
    case Modifier::optional:
    case Modifier::zero_or_more:
      sweep.ends(starts, part.modifier == Modifier::zero_or_more, after, scratch);
      for (size_t at = 0; at < after.size; ++at) after[at] = after[at] || starts[at];
      return;
  }
}

// Fixed text without modifiers, then one full wildcard without a suffix or a modifier: the
// component matches the text of the fixed parts and the wildcard's prefix, then anything.
std::optional<std::string> literal_before_trailing_wildcard(const std::vector<PatternPart>& parts) {
  if (parts.empty()) return std::nullopt;
  const PatternPart& last = parts.back();
  if (last.type != PartType::full_wildcard || last.modifier != Modifier::none || !last.suffix.empty()) {
    return std::nullopt;
  }
  std::string literal;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].type != PartType::fixed_text || parts[i].modifier != Modifier::none) return std::nullopt;
    literal += parts[i].value;
  }
  literal += last.prefix;
  return literal;
}

bool is_everything(const std::vector<PatternPart>& parts) {
  return parts.size() == 1 && parts[0].type == PartType::full_wildcard && parts[0].prefix.empty() &&
         parts[0].suffix.empty() &&
         (parts[0].modifier == Modifier::none || parts[0].modifier == Modifier::optional ||
          parts[0].modifier == Modifier::zero_or_more);
}

// Whether value[from...] holds no line terminator (what a full wildcard cannot match).
bool no_line_terminator_from(std::string_view value, size_t from) {
  for (size_t at = value.find_first_of("\n\r\xE2", from); at != std::string_view::npos;
       at = value.find_first_of("\n\r\xE2", at + 1)) {
    if (is_line_terminator_at(value, at)) return false;
  }
  return true;
}

}  // namespace

base::Result<PatternComponent, std::string> PatternComponent::compile(std::string_view input, EncodingCallback callback,
                                                                      ComponentOptions options) {
  // 1. Let part list be the result of running parse a pattern string given input, options,
  // and encoding callback.
  auto parts = pattern::parse_pattern_string(input, options, callback);
  if (!parts) return base::fail(parts.error());
  PatternComponent component;
  component.parts_ = std::move(*parts);
  component.options_ = options;
  // 6. Let pattern string be the result of running generate a pattern string.
  component.pattern_string_ = pattern::generate_pattern_string(component.parts_, options);
  bool has_regexp = false;
  for (const PatternPart& part : component.parts_) has_regexp = has_regexp || part.type == PartType::regexp;
  if (has_regexp) {
    // 2-5. Let regular expression be RegExpCreate(regular expression string, flags), flags
    // being "v", and "vi" when ignoreCase is true. "If this throws an exception, catch it, and
    // throw a TypeError."
    std::string source = pattern::generate_regular_expression(component.parts_, options);
    auto compiled = regexp::compile(source, options.ignore_case);
    if (!compiled) return base::fail("invalid regular expression /" + source + "/: " + compiled.error());
    component.regex_ = std::move(compiled.value());
    component.kind_ = Kind::regex;
  } else if (component.parts_.empty()) {
    component.kind_ = Kind::empty;
  } else if (is_everything(component.parts_)) {
    component.kind_ = Kind::everything;
  } else if (component.parts_.size() == 1 && component.parts_[0].type == PartType::fixed_text &&
             component.parts_[0].modifier == Modifier::none) {
    component.kind_ = Kind::fixed;
  } else if (std::optional<std::string> literal = literal_before_trailing_wildcard(component.parts_)) {
    // "/*", "/app/*", "https://..." prefixes: a starts-with test.
    component.kind_ = Kind::literal_then_anything;
    component.literal_ = std::move(*literal);
  } else {
    component.kind_ = Kind::general;
  }
  return component;
}

bool PatternComponent::matches(std::string_view value) const {
  switch (kind_) {
    case Kind::everything: return no_line_terminator_from(value, 0);
    case Kind::empty: return value.empty();
    case Kind::fixed:
      return value.size() == parts_[0].value.size() && literal_at(value, 0, parts_[0].value, options_.ignore_case);
    case Kind::literal_then_anything:
      return literal_at(value, 0, literal_, options_.ignore_case) && no_line_terminator_from(value, literal_.size());
    case Kind::general: return match_parts(value);
    case Kind::regex: return regexp::test(*regex_, value);
  }
  return false;
}

bool PatternComponent::match_parts(std::string_view value) const {
  // Three rows of flags: the places so far, the places after the next part, scratch. Short
  // values (hosts, most paths) stay on the stack.
  const size_t size = value.size() + 1;
  constexpr size_t kOnStack = 256;
  std::array<char, 3 * kOnStack> stack_rows;
  std::vector<char> heap_rows;
  char* rows = stack_rows.data();
  if (size > kOnStack) {
    heap_rows.resize(3 * size);
    rows = heap_rows.data();
  }
  Places current{rows, size}, next{rows + size, size}, scratch{rows + 2 * size, size};
  current.clear();
  current[0] = 1;
  for (const PatternPart& part : parts_) {
    places_after(part, current, value, options_, next, scratch);
    std::swap(current, next);
    if (std::find(current.flags, current.flags + size, 1) == current.flags + size) return false;
  }
  return current[value.size()] != 0;
}

}  // namespace web
