#include "match/match_module.h"

#include "match/game_controller.h"
#include "match/gui_controller.h"
#include "match/mission_complete.h"
#include "match/panel_fades.h"
#include "platform/engine/statics.h"

namespace game {

void register_match_module() {
  eng::register_class<GameController>();
  eng::register_class<GuiController>();
  eng::register_class<MissionComplete>();
  eng::register_class<PanelFadeIn>();
  eng::register_class<PanelFadeOut>();

  auto& s = eng::statics();
  s.add<int32_t>("GameController.TotalEnemies", &GameController::TotalEnemies, 0);
  s.add<float>("GameController.timeCount", &GameController::timeCount, 0.0f);
  s.add<bool>("GuiController.pause", &GuiController::pause, false);
  s.add<bool>("GuiController.gameOver", &GuiController::gameOver, false);
  s.add<bool>("GuiController.missionComplete", &GuiController::missionComplete, false);
  s.add<std::string>("GuiController.gunName", &GuiController::gunName, "");
  s.add<int32_t>("GuiController.gunBulletLeft", &GuiController::gunBulletLeft, 0);
  s.add<int32_t>("GuiController.gunAmmo", &GuiController::gunAmmo, 0);
  s.add<int32_t>("GuiController.bombsDefused", &GuiController::bombsDefused, 0);
  s.add<bool>("GuiController.allDefused", &GuiController::allDefused, false);
  s.add<std::string>("GuiController.strGameOverReason", &GuiController::strGameOverReason, "");
  s.add<int32_t>("MissionComplete.missionCompleteBonus", &MissionComplete::missionCompleteBonus, 0);
  s.add<int32_t>("MissionComplete.timeBonus", &MissionComplete::timeBonus, 0);
}

}  // namespace game
