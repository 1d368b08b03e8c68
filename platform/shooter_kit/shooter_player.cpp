#include "platform/shooter_kit/shooter_player.h"

#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"

namespace eng {

ENG_DESCRIBE(ShooterPlayer, b) {
  b.field(ENG_NAME(hit_points)).field(ENG_NAME(max_hit_points));
  b.method(ENG_NAME(ApplyDamage));
}

void ShooterPlayer::apply_damage(float amount, Object*, bool) {
  if (!(amount > 0.0f) || !std::isfinite(amount)) return;
  hit_points -= amount;
}

}  // namespace eng
