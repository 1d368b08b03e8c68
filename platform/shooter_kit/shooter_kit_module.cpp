#include "platform/shooter_kit/shooter_kit_module.h"

#include "platform/shooter_kit/shooter_player.h"

namespace eng {

void register_shooter_kit_module() { register_class<ShooterPlayer>(); }

}  // namespace eng
