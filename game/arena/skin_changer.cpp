/*
 * Makes the material list known to the engine by name.
 */
#include "game/arena/skin_changer.h"

#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"

namespace game {

ENG_DESCRIBE(skinChanger, b) { b.field(ENG_NAME(skin)); }

}  // namespace game
