#pragma once
// The pure rules of arena population: the random ordering of spawn points drawn by
// rejection, the survival top-up check, the civilians of each level, the character pose of
// each level and the bomb read-outs. The behaviours of arena/ apply them to the scene.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game::arena {

// An integer draw in [lo, hi) (the engine's uniform generator in the game).
using IntDraw = std::function<int(int lo, int hi)>;

// A random ordering of 0 .. count - 1 by rejection: slot i is drawn in [0, count) and drawn
// again while it repeats an earlier slot, so every order is equally likely. `count` 0 (or
// less) gives an empty ordering.
std::vector<int32_t> random_ordering(int count, const IntDraw& draw);

// What one survival check does, given the live enemies, the spawner's minimumEnemies and
// the length of its ordering (the number of enemy spawn points).
struct SurvivalStep {
  bool raise = false;   // minimumEnemies goes up by one
  int place_slot = -1;  // the ordering slot whose spawn point gets one enemy, or -1 for none
};
SurvivalStep survival_step(int alive, int minimum_enemies, int ordering_length);

// One civilian of a level: which template (0 or 1) at which spot (1..4, the k-th of the
// four consecutive spot indices r .. r + 3).
struct CivilianPlace {
  int template_index;
  int spot;
  bool operator==(const CivilianPlace&) const = default;
};
// The civilians of a level index, in creation order; none outside 0..15.
std::vector<CivilianPlace> civilians_for_level(int level);
// The first civilian spot index for the latest enemy spawn index r: r, or 19 when r >= 20.
inline constexpr int kLastCivilianBase = 19;
int civilian_base(int latest_enemy_spawn);

// One state-machine parameter a character's pose sets at start.
struct PoseParameter {
  const char* name;
  bool value;
  bool operator==(const PoseParameter& o) const { return std::string_view(name) == o.name && value == o.value; }
};
// The pose parameters of a level index, in the order they are set; empty for the levels
// that keep the state machine's defaults.
std::vector<PoseParameter> pose_for_level(int level);

// The bomb's read-outs: trunc((1 - counter / full) * 100) followed by "%", and the fill
// 1 - counter / full. Full values are 400 for defusing and 1000 for the countdown.
inline constexpr float kFullDefuse = 400.0f;
inline constexpr float kFullCountdown = 1000.0f;
std::string progress_percent(float counter, float full);
float progress_fill(float counter, float full);

}  // namespace game::arena
