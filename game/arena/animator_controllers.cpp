/*
 * Finds the animator on its own object at start and sets its flags from the stored level.
 */
#include "game/arena/animator_controllers.h"

#include "game/arena/arena_rules.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/store/store_access.h"

namespace game {

ENG_DESCRIBE(AnimatorControllers, b) { b.field(ENG_NAME(anim)); }

void AnimatorControllers::on_start() {
  anim = object().get<eng::StateAnimator>();
  if (!anim) return;
  // A level without a listed pose gives an empty list, leaving the flags as they were.
  for (const arena::PoseParameter& p : arena::pose_for_level(eng::store().get_int(keys::kSelectLevel)))
    anim->set_bool(p.name, p.value);
}

}  // namespace game
