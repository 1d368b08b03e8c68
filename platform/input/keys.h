#pragma once
// The hardware keys the game and the scenario language know, and their names ("A".."Z",
// "Num0".."Num9", "Space", "Escape", "Back", "Return", "Tab", "UpArrow", "DownArrow",
// "LeftArrow", "RightArrow", "LeftShift", "LeftControl").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : uint8_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Escape,
  Back,  // the device back key of a phone
  Return,
  Tab,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  LeftControl,
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::LeftControl) + 1;

// The key of a name, compared without regard to letter case; the digits may also be written
// "0".."9". Nothing for an unknown name.
std::optional<Key> key_from_name(std::string_view name);

// The canonical name of a key, as listed above.
std::string_view key_name(Key key);

}  // namespace eng
