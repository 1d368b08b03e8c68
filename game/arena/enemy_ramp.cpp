#include "game/arena/enemy_ramp.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"

namespace game::arena {

namespace {
constexpr int kLastLevelIndex = 15;
// The factors at level 1; level 16 has 1 everywhere.
constexpr EnemyRamp kFirstLevel{3.0f, 0.3f, 0.4f, 2.0f};
}  // namespace

EnemyRamp enemy_ramp(int level_index) {
  const float t = static_cast<float>(std::clamp(level_index, 0, kLastLevelIndex)) / kLastLevelIndex;
  // The gentleness left at t: it lasts over the first levels and falls faster towards the last,
  // so that the middle levels still forgive a new player's slow aim and the hardest part of the
  // climb is spread over the last few levels instead of coming all at once.
  const float left = 1.0f - t * t;
  const auto mix = [left](float first) { return 1.0f + (first - 1.0f) * left; };
  return {mix(kFirstLevel.reaction_time), mix(kFirstLevel.accuracy), mix(kFirstLevel.burst),
          mix(kFirstLevel.fire_interval)};
}

void apply_enemy_ramp(eng::Object& enemy, const EnemyRamp& ramp) {
  for (eng::NpcBrain* brain : enemy.get_all_in_children<eng::NpcBrain>()) {
    brain->reaction_time *= ramp.reaction_time;
    brain->burst_min *= ramp.burst;
    brain->burst_max *= ramp.burst;
  }
  for (eng::NpcAttack* attack : enemy.get_all_in_children<eng::NpcAttack>()) {
    attack->accuracy_near = std::clamp(attack->accuracy_near * ramp.accuracy, 0.0f, 1.0f);
    attack->accuracy_far = std::clamp(attack->accuracy_far * ramp.accuracy, 0.0f, 1.0f);
    attack->fire_interval *= ramp.fire_interval;
  }
}

}  // namespace game::arena
