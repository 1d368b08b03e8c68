/*
 * Hands this module's arena classes to the engine's class registration in one call, so the list of
 * types below is the whole of what it contributes.
 */
#include "arena/arena_module.h"

#include "arena/alert_disable.h"
#include "arena/animator_controllers.h"
#include "arena/bomb_progress.h"
#include "arena/civilian_anim.h"
#include "arena/civilian_spawner.h"
#include "arena/edge_climb_trigger.h"
#include "arena/game_over_dog.h"
#include "arena/mine_defuse.h"
#include "arena/mission_voices.h"
#include "arena/self_destroy.h"
#include "arena/skin_changer.h"
#include "arena/spawner.h"

namespace game {

void register_arena_module() {
  // The classes are template arguments, fixed at compile time: a new one needs its header included
  // above and its name added here.
  eng::register_classes<Spawner, civilianSpawner, civilianAnim, AnimatorControllers, skinChanger, MineDefuse,
                        MissionVoices, GameOverDogMovemet, SelfDestroy, AlertDisable, EdgeClimbTriggerActivate,
                        BombProgress>();
}

}  // namespace game
