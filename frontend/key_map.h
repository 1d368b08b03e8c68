#pragma once
// Which engine key a hardware key of the desktop keyboard stands for: letters and digits by
// the character they type (so the G and D shortcuts follow the keyboard layout), the other
// keys by their place. Escape stands for the phone's back key (Input::back_pressed).

#include <optional>

#include <SDL2/SDL_keyboard.h>

#include "platform/input/keys.h"

namespace frontend {

// The engine key of an SDL key, or nothing for a key the game does not know.
std::optional<eng::Key> engine_key(SDL_Keycode keycode, SDL_Scancode scancode);

}  // namespace frontend
