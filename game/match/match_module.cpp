/*
 * Puts the five behaviours of the match screen into the engine's class registry with one call.
 */
#include "game/match/match_module.h"

#include "game/match/game_controller.h"
#include "game/match/gui_controller.h"
#include "game/match/mission_complete.h"
#include "game/match/panel_fades.h"

namespace game {

void register_match_module() {
  eng::register_classes<GameController, GuiController, MissionComplete, PanelFadeIn, PanelFadeOut>();
}

}  // namespace game
