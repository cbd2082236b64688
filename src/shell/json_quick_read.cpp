#include "shell/json_quick_read.h"

#include <memory>

#include <simdjson.h>

namespace shell {
namespace {

static_assert(quick_read_padding >= simdjson::SIMDJSON_PADDING);

struct Conversion {
  std::string_view text;
  // nlohmann takes an integer without a sign as unsigned and one with a sign as signed, so
  // "0" and "-0" differ there, while this reader gives both as the signed 0.
  std::optional<bool> has_negative_zero;
};

// Each string is copied once, from the reader's buffer into the value.
bool convert(simdjson::dom::element from, nlohmann::json& to, Conversion& c) {
  switch (from.type()) {
    case simdjson::dom::element_type::OBJECT: {
      to = nlohmann::json::object();
      auto& members = to.get_ref<nlohmann::json::object_t&>();
      for (auto [key, value] : simdjson::dom::object(from)) {
        // A repeated name keeps its last value, as nlohmann's parser keeps it.
        nlohmann::json& slot = members[std::string(key)];
        slot = nullptr;
        if (!convert(value, slot, c)) return false;
      }
      return true;
    }
    case simdjson::dom::element_type::ARRAY: {
      to = nlohmann::json::array();
      auto& items = to.get_ref<nlohmann::json::array_t&>();
      for (simdjson::dom::element value : simdjson::dom::array(from)) {
        items.emplace_back();
        if (!convert(value, items.back(), c)) return false;
      }
      return true;
    }
    case simdjson::dom::element_type::STRING: to = std::string(std::string_view(from)); return true;
    case simdjson::dom::element_type::INT64: {
      const int64_t n = int64_t(from);
      if (n > 0) {
        to = static_cast<uint64_t>(n);
      } else if (n < 0) {
        to = n;
      } else {
        if (!c.has_negative_zero) c.has_negative_zero = c.text.find("-0") != std::string_view::npos;
        if (*c.has_negative_zero) return false;  // which zero is which: nlohmann says
        to = static_cast<uint64_t>(0);
      }
      return true;
    }
    case simdjson::dom::element_type::UINT64:
      // Both readers take an integer above the signed range as unsigned.
      to = uint64_t(from);
      return true;
    case simdjson::dom::element_type::DOUBLE: to = double(from); return true;
    case simdjson::dom::element_type::BOOL: to = bool(from); return true;
    case simdjson::dom::element_type::NULL_VALUE: to = nullptr; return true;
  }
  return false;
}

// Small texts reuse one reader and its buffers (about sixteen bytes for each byte of text it
// can take); a larger one gets a reader of its own, whose buffers go back once it is read
// rather than staying with the program.
constexpr std::size_t kept_reader_capacity = std::size_t{64} * 1024;

}  // namespace

std::optional<nlohmann::json> read_json_quickly(std::string_view text, std::size_t max_depth, bool padded) {
  thread_local simdjson::dom::parser kept;
  std::unique_ptr<simdjson::dom::parser> own;
  simdjson::dom::parser* reader = &kept;
  std::size_t capacity = kept_reader_capacity;
  if (text.size() > kept_reader_capacity) {
    reader = (own = std::make_unique<simdjson::dom::parser>()).get();
    capacity = text.size();
  }
  // Allocating again at the same capacity and depth keeps what is there.
  if (reader->allocate(capacity, max_depth) != simdjson::SUCCESS) return std::nullopt;
  simdjson::dom::element root;
  if (reader->parse(text.data(), text.size(), !padded).get(root) != simdjson::SUCCESS) return std::nullopt;
  nlohmann::json value;
  Conversion conversion{text, std::nullopt};
  if (!convert(root, value, conversion)) return std::nullopt;
  return value;
}

}  // namespace shell
