#pragma once
// How hard the enemies of a level fight. The enemy templates carry the hardest settings (those
// of the last level); the first levels scale them down so that a new player learns the controls
// against enemies that react late, aim badly and shoot short bursts slowly. The squad's size is
// the spawner's own rule and does not change here.

namespace eng {
class Object;
}

namespace game::arena {

// Factors on an enemy's template settings for one level.
struct EnemyRamp {
  float reaction_time = 1.0f;  // on the brain's reaction time (larger: slower to shoot)
  float accuracy = 1.0f;       // on the marker's accuracy near and far (smaller: more misses)
  float burst = 1.0f;          // on the brain's burst length, shortest and longest
  float fire_interval = 1.0f;  // on the marker's time between shots (larger: fewer shots)
  bool operator==(const EnemyRamp&) const = default;
};

// The factors for a level index ("SelectLevel": 0 is level 1, 15 level 16; 16, the replay of
// the last level once won, and anything beyond count as the last level; below 0 as the first).
// The factors move from the gentlest at index 0 to 1 (the template itself) at index 15: a
// tenth of the way over the first three levels, another small share slowly over the long
// middle (to index 11), the rest in even steps over the last four levels.
EnemyRamp enemy_ramp(int level_index);

// Applies the factors to the brain and marker of an enemy just placed (its own components or
// its children's); an object with neither is left as it is.
void apply_enemy_ramp(eng::Object& enemy, const EnemyRamp& ramp);

}  // namespace game::arena
