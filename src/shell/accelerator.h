// Keyboard accelerators given as text: modifier names and a key joined by "+", as in
// "CmdOrCtrl+Shift+Q" ("CmdOrCtrl" is the Control key here).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

struct Accelerator {
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool super = false;
  std::string key;  // a key name of the keyboard's symbol table: "r", "comma", "F4", "Return"

  bool operator==(const Accelerator&) const = default;
};

// None when the text does not parse: an unknown modifier or key, no key, or two keys.
std::optional<Accelerator> parse_accelerator(std::string_view text);

// The form GTK's accelerator parser reads: "<Control><Shift>q".
std::string accelerator_to_gtk(const Accelerator& accelerator);

}  // namespace shell
