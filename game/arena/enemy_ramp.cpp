#include "game/arena/enemy_ramp.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/object.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"

namespace game::arena {

namespace {
constexpr float kLastLevelIndex = 15.0f;
// The factors at level 1; level 16 has 1 everywhere.
constexpr EnemyRamp kFirstLevel{3.0f, 0.3f, 0.4f, 2.0f};
// Where the gentleness left bends: after the first levels, and at the end of the middle.
constexpr float kLearntIndex = 3.0f;  // level 4
constexpr float kLearnt = 0.9f;
constexpr float kMiddleEndIndex = 11.0f;  // level 12
constexpr float kMiddleEnd = 0.76f;
}  // namespace

EnemyRamp enemy_ramp(int level_index) {
  const int i = std::clamp(level_index, 0, static_cast<int>(kLastLevelIndex));
  // The gentleness left at each level: it goes quickly from the first levels (the controls
  // learnt), then slowly through the long middle where a new player's aim and reactions meet
  // enemies about their match - level by level a little harder, so that such a player wins
  // less and less often rather than all at once - and the last levels climb in even steps to
  // the template itself.
  constexpr float kKnots[][2] = {
      {0.0f, 1.0f}, {kLearntIndex, kLearnt}, {kMiddleEndIndex, kMiddleEnd}, {kLastLevelIndex, 0.0f}};
  const float at = static_cast<float>(i);
  float left = 0.0f;
  for (size_t k = 1; k < std::size(kKnots); ++k)
    if (at <= kKnots[k][0]) {
      const float f = (at - kKnots[k - 1][0]) / (kKnots[k][0] - kKnots[k - 1][0]);
      left = kKnots[k - 1][1] + (kKnots[k][1] - kKnots[k - 1][1]) * f;
      break;
    }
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
