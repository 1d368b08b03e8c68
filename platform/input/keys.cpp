/*
 * Converts between keys and their names through one table indexed by the key's number. Both
 * directions rely on that table, so a name read back from key_name gives the same key.
 */
#include "platform/input/keys.h"

#include <array>

namespace eng {

namespace {

// Must follow the order of the Key enum entry by entry, since the position is cast to a Key and
// back.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",    "B",       "C",         "D",         "E",          "F",         "G",           "H",      "I",    "J",
    "K",    "L",       "M",         "N",         "O",          "P",         "Q",           "R",      "S",    "T",
    "U",    "V",       "W",         "X",         "Y",          "Z",         "Num0",        "Num1",   "Num2", "Num3",
    "Num4", "Num5",    "Num6",      "Num7",      "Num8",       "Num9",      "Space",       "Escape", "Back", "Return",
    "Tab",  "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "LeftControl",
};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
  // Relies on Num0 to Num9 being consecutive: "7" becomes Num0 + 7, which is Num7.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<size_t>(Key::Num0) + static_cast<size_t>(name[0] - '0'));
  for (size_t i = 0; i < kNames.size(); ++i)
    if (same_ignoring_case(name, kNames[i])) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view key_name(Key key) {
  const auto i = static_cast<size_t>(key);
  // A number beyond the table gives "?", which key_from_name does not recognise.
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace eng
