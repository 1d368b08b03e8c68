#include "arena/arena_module.h"

#include "arena/alert_disable.h"
#include "arena/animator_controllers.h"
#include "arena/civilian_anim.h"
#include "arena/civilian_spawner.h"
#include "arena/edge_climb_trigger.h"
#include "arena/game_over_dog.h"
#include "arena/mine_defuse.h"
#include "arena/mission_voices.h"
#include "arena/self_destroy.h"
#include "arena/skin_changer.h"
#include "arena/spawner.h"
#include "platform/engine/statics.h"

namespace game {

void register_arena_module() {
  eng::register_class<Spawner>();
  eng::register_class<civilianSpawner>();
  eng::register_class<civilianAnim>();
  eng::register_class<AnimatorControllers>();
  eng::register_class<skinChanger>();
  eng::register_class<MineDefuse>();
  eng::register_class<MissionVoices>();
  eng::register_class<GameOverDogMovemet>();
  eng::register_class<SelfDestroy>();
  eng::register_class<AlertDisable>();
  eng::register_class<EdgeClimbTriggerActivate>();

  auto& s = eng::statics();
  s.add<int32_t>("Spawner.randEnemy", &Spawner::randEnemy, 0);
  s.add<float>("MineDefuse.rand", &MineDefuse::rand, 0.0f);
  s.add<bool>("MineDefuse.bombCheck", &MineDefuse::bombCheck, false);
}

}  // namespace game
