/*
 * Hands the five match classes to the engine in a single call, which needs their complete
 * definitions.
 */
#include "match/match_module.h"

#include "match/game_controller.h"
#include "match/gui_controller.h"
#include "match/mission_complete.h"
#include "match/panel_fades.h"

namespace game {

void register_match_module() {
  eng::register_classes<GameController, GuiController, MissionComplete, PanelFadeIn, PanelFadeOut>();
}

}  // namespace game
