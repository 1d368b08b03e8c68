#include "platform/shooter_kit/shooter_player.h"

#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"

namespace eng {

ENG_DESCRIBE(ShooterPlayer, b) {
  b.field("hit_points", &ShooterPlayer::hit_points).field("max_hit_points", &ShooterPlayer::max_hit_points);
  b.method("ApplyDamage", &ShooterPlayer::ApplyDamage);
}

void ShooterPlayer::apply_damage(float amount, Object*, bool) {
  if (!(amount > 0.0f) || !std::isfinite(amount)) return;
  hit_points -= amount;
}

}  // namespace eng
