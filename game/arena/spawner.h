#pragma once
// The squad spawner of an arena. When the scene is built (its create step, before any start
// step) it activates the team-mates the player bought, places the enemy squad on randomly
// ordered enemy spawn points - minimumEnemies plus the level index, one per point - and
// schedules the game-mode checks: team-up mode adds one team-mate per team-mate spawn point,
// survival mode tops the enemies up every 2 seconds. Every enemy it places fights as hard as
// the level asks (enemy_ramp.h). One second after each enable it plays the start call.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class Spawner : public eng::Behaviour {
  ENG_CLASS(Spawner, eng::Behaviour)

 public:
  // The spawn-point index of the latest enemy placed; kept across scenes, read by the
  // civilians.
  static int32_t randEnemy;

  // Set on the scene object.
  eng::Ref<eng::Object> enemyPref;                  // standard enemy: half the squad, every top-up
  eng::Ref<eng::Object> enemyPref_girl;             // second look: the other half of the squad
  eng::Ref<eng::Object> teamMemeberPref;            // team-mate of team-up mode
  std::vector<eng::Ref<eng::Object>> enemies;       // enemy spawn points (positions only)
  std::vector<eng::Ref<eng::Object>> teamMemebers;  // team-mate spawn points
  int32_t minimumEnemies = 8;
  static constexpr int32_t kMaxSquad = 1000;  // the squad grows by one a survival step
  std::shared_ptr<eng::SoundClip> go_Clip;
  eng::Ref<eng::SoundSource> audio;         // looked up on the spawner's object at creation
  std::vector<eng::Ref<eng::Object>> NPCs;  // purchasable team-mates 0..3, inactive at start
  std::vector<int32_t> randomNumbers;       // the current ordering of spawn-point indices
  int32_t minimumTM = 0;
  int32_t counter = 0;

  void on_create() override;
  void on_enable() override;

  void Go_Go_Go();
  void TeamModeCondition();
  void SurvivalModeCondition();
  void DecimalRandomGenerate(int32_t genPos);

 private:
  // A copy of the template at that spawn point (nullptr when either is missing).
  eng::Object* place(const eng::Ref<eng::Object>& prefab, const std::vector<eng::Ref<eng::Object>>& points, int index);
  // An enemy at that enemy spawn point, its fight set to the level's (enemy_ramp.h).
  void place_enemy(const eng::Ref<eng::Object>& prefab, int index);
};

}  // namespace game
