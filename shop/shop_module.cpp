#include "shop/shop_module.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/statics.h"
#include "shop/player_selection.h"
#include "shop/slider_controller.h"

namespace game {

bool SliderController::dogSelection = false;
int32_t PlayerSelection_Script::BIKEIndex = 0;
std::string PlayerSelection_Script::loadedLevelName;

ENG_DESCRIBE(SliderController, b) {}
ENG_DESCRIBE(PlayerSelection_Script, b) {}

void register_shop_module() {
  eng::register_class<SliderController>();
  eng::register_class<PlayerSelection_Script>();
  eng::statics().add<bool>("SliderController.dogSelection", &SliderController::dogSelection, false);
  eng::statics().add<int32_t>("PlayerSelection_Script.BIKEIndex", &PlayerSelection_Script::BIKEIndex, 0);
  eng::statics().add<std::string>("PlayerSelection_Script.loadedLevelName", &PlayerSelection_Script::loadedLevelName,
                                  "");
}

}  // namespace game
