/*
 * Parses accelerator text into modifier flags and one key symbol, and writes that form out as GTK
 * accelerator text. parse_accelerator splits at "+": tokens before the last go to set_modifier,
 * the last to key_symbol. Letter case is ignored, and one unknown token rejects the whole text.
 */
#include "shell/accelerator.h"

#include <array>
#include <cctype>

namespace shell {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Expects a lower-case name. Each assignment yields true, which doubles as the "found" result; a
// repeated modifier simply sets its flag again.
bool set_modifier(Accelerator& a, const std::string& name) {
  if (name == "cmdorctrl" || name == "commandorcontrol" || name == "ctrl" || name == "control") return a.control = true;
  if (name == "shift") return a.shift = true;
  if (name == "alt" || name == "option" || name == "altgr") return a.alt = true;
  if (name == "super" || name == "cmd" || name == "command" || name == "meta") return a.super = true;
  return false;
}

// Key names as the toolkit's grammar writes them, mapped to keyboard symbol names.
std::optional<std::string> key_symbol(std::string_view key) {
  if (key.size() == 1) {
    unsigned char c = static_cast<unsigned char>(key[0]);
    // "Q" becomes "q"; Shift comes from its modifier alone, never from a capital letter.
    if (std::isalnum(c)) return std::string(1, static_cast<char>(std::tolower(c)));
    struct Punct {
      char c;
      const char* name;
    };
    static constexpr std::array<Punct, 20> punctuation{{
        {',', "comma"},       {'.', "period"},  {'/', "slash"},       {'\\', "backslash"},   {';', "semicolon"},
        {'\'', "apostrophe"}, {'`', "grave"},   {'[', "bracketleft"}, {']', "bracketright"}, {'-', "minus"},
        {'=', "equal"},       {'+', "plus"},    {'!', "exclam"},      {'@', "at"},           {'#', "numbersign"},
        {'$', "dollar"},      {'%', "percent"}, {'^', "asciicircum"}, {'&', "ampersand"},    {'*', "asterisk"},
    }};
    for (const Punct& p : punctuation)
      if (p.c == key[0]) return std::string(p.name);
    return std::nullopt;
  }
  const std::string k = lower(key);
  // "F4" gives n = 4 and "F4"; "f25" is out of range and gives none. Returning early loses
  // nothing, as no key in the table below is this short and starts with "f".
  if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < k.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(k[i]))) return std::nullopt;
      n = n * 10 + (k[i] - '0');
    }
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
    return std::nullopt;
  }
  struct Named {
    const char* name;
    const char* symbol;
  };
  static constexpr std::array<Named, 21> named{{
      {"enter", "Return"},
      {"return", "Return"},
      {"tab", "Tab"},
      {"space", "space"},
      {"backspace", "BackSpace"},
      {"delete", "Delete"},
      {"escape", "Escape"},
      {"esc", "Escape"},
      {"up", "Up"},
      {"down", "Down"},
      {"left", "Left"},
      {"right", "Right"},
      {"home", "Home"},
      {"end", "End"},
      {"pageup", "Page_Up"},
      {"pagedown", "Page_Down"},
      {"insert", "Insert"},
      {"plus", "plus"},
      {"printscreen", "Print"},
      {"arrowup", "Up"},
      {"arrowdown", "Down"},
  }};
  for (const Named& n : named)
    if (k == n.name) return std::string(n.symbol);
  return std::nullopt;
}

}  // namespace

std::optional<Accelerator> parse_accelerator(std::string_view text) {
  Accelerator a;
  size_t start = 0;
  // "<=" allows one more round when the text ends in "+": for "Ctrl+", start equals the size, the
  // token is empty and the text is rejected.
  while (start <= text.size()) {
    size_t plus = text.find('+', start);
    // A "+" right at the end is the key itself ("CmdOrCtrl++" is not written; "Shift+Plus" is).
    std::string_view token = text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    const bool last = plus == std::string_view::npos;
    if (token.empty()) return std::nullopt;
    if (!last) {
      // Every token but the last must be a modifier, so "A+B" fails at "a".
      if (!set_modifier(a, lower(token))) return std::nullopt;
      start = plus + 1;
      continue;
    }
    auto key = key_symbol(token);
    if (!key) return std::nullopt;
    a.key = *key;
    return a;
  }
  return std::nullopt;
}

// The modifier order is fixed, so "Shift+Ctrl+Q" and "Ctrl+Shift+Q" both give "<Control><Shift>q".
std::string accelerator_to_gtk(const Accelerator& a) {
  std::string out;
  if (a.control) out += "<Control>";
  if (a.shift) out += "<Shift>";
  if (a.alt) out += "<Alt>";
  if (a.super) out += "<Super>";
  return out + a.key;
}

}  // namespace shell
