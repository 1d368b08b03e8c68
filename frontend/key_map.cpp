/*
 * Finds the engine key by keycode for letters and digits, then by scancode for the named keys and
 * the keypad, and gives nullopt when neither matches.
 */
#include "frontend/key_map.h"

namespace frontend {

std::optional<eng::Key> engine_key(SDL_Keycode keycode, SDL_Scancode scancode) {
  using eng::Key;
  // The arithmetic needs A to Z, and Num0 to Num9, to be consecutive in eng::Key: SDLK_c is 2 past
  // SDLK_a and gives Key::A + 2.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
  switch (scancode) {
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_AC_BACK:
      return Key::Back;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    default:
      break;
  }
  // Keypad digits type digits too.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_KP_1));
  // SDL numbers the keypad 1 to 9 and then 0, so 0 falls outside the range above.
  if (scancode == SDL_SCANCODE_KP_0) return Key::Num0;
  return std::nullopt;
}

}  // namespace frontend
