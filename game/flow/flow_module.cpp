/*
 * Hands the flow classes to the engine in one call; a new behaviour of this group has to join the
 * list.
 */
#include "game/flow/flow_module.h"

#include "game/flow/level_selection.h"
#include "game/flow/loading.h"
#include "game/flow/main_menu.h"
#include "game/flow/scene_fade.h"
#include "game/flow/scene_loader.h"
#include "game/flow/total_coins.h"

namespace game {

void register_flow_module() {
  eng::register_classes<TotalCoins, MainMenu_Script, SceneFadeInOut, Loading, LevelSelection_Script, SceneLoader>();
}

}  // namespace game
