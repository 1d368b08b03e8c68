/*
 * Keeps one key per action in an array indexed by KeyAction, and turns it to text and back.
 * Loading goes through bind, so loaded text obeys the same rules as a single change.
 */
#include "platform/touch_kit/control_tuning.h"

#include <algorithm>

namespace eng {

KeyBindings::KeyBindings()
    : keys_{Key::W, Key::S, Key::A, Key::D, Key::Space, Key::C, Key::LeftShift, Key::R, Key::E, Key::Q} {}

void KeyBindings::bind(KeyAction action, Key key) {
  if (!bindable(key)) return;
  const size_t i = static_cast<size_t>(action);
  auto other = std::find(keys_.begin(), keys_.end(), key);
  // The swap keeps keys unique: from the defaults, binding Forward to S leaves Back on W. Binding
  // an action's own key again changes nothing.
  if (other != keys_.end()) *other = keys_[i];
  keys_[i] = key;
}

std::string KeyBindings::to_text() const {
  std::string out;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (i) out += ',';
    out.append(kKeyActionNames[i]).append("=").append(key_name(keys_[i]));
  }
  return out;
}

std::optional<KeyAction> KeyBindings::action_from_name(std::string_view name) {
  for (size_t i = 0; i < kKeyActionNames.size(); ++i)
    if (kKeyActionNames[i] == name) return static_cast<KeyAction>(i);
  return std::nullopt;
}

KeyBindings KeyBindings::from_text(std::string_view text) {
  KeyBindings out;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view pair = text.substr(0, comma);
    // Moves on before the pair is examined, so a skipped pair cannot stall the loop; the last pair
    // leaves the text empty.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    const auto action = action_from_name(pair.substr(0, equals));
    const auto key = key_from_name(pair.substr(equals + 1));
    if (action && key) out.bind(*action, *key);
  }
  return out;
}

}  // namespace eng
