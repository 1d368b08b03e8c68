/*
 * Reads the flag from the player's input state; a player without one counts as not firing.
 */
#include "game/paint/fire_press.h"

#include "platform/shooter_kit/shooter_input.h"

namespace game::paint {

bool fire_pressed_this_frame(const eng::Object& player) {
  const eng::ShooterInput* input = player.get<eng::ShooterInput>();
  return input && input->fire_pressed();
}

}  // namespace game::paint
