/*
 * Hands the arena's behaviour classes to the engine's registry in a single call. A new behaviour
 * needs its header included above and its class added to the template list below, or it is not
 * registered by this module.
 */
#include "game/arena/arena_module.h"

#include "game/arena/alert_disable.h"
#include "game/arena/animator_controllers.h"
#include "game/arena/bomb_progress.h"
#include "game/arena/civilian_anim.h"
#include "game/arena/civilian_spawner.h"
#include "game/arena/edge_climb_trigger.h"
#include "game/arena/game_over_dog.h"
#include "game/arena/mine_defuse.h"
#include "game/arena/mission_voices.h"
#include "game/arena/self_destroy.h"
#include "game/arena/skin_changer.h"
#include "game/arena/spawner.h"

namespace game {

void register_arena_module() {
  eng::register_classes<Spawner, civilianSpawner, civilianAnim, AnimatorControllers, skinChanger, MineDefuse,
                        MissionVoices, GameOverDogMovemet, SelfDestroy, AlertDisable, EdgeClimbTriggerActivate,
                        BombProgress>();
}

}  // namespace game
