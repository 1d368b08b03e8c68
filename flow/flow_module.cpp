/*
 * Passes the six flow behaviours to the engine's class registration in a single call; a class left
 * out of the list is not registered here.
 */
#include "flow/flow_module.h"

#include "flow/level_selection.h"
#include "flow/loading.h"
#include "flow/main_menu.h"
#include "flow/scene_fade.h"
#include "flow/scene_loader.h"
#include "flow/total_coins.h"

namespace game {

void register_flow_module() {
  eng::register_classes<TotalCoins, MainMenu_Script, SceneFadeInOut, Loading, LevelSelection_Script,
                        SceneLoader>();
}

}  // namespace game
