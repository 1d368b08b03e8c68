#include "shop/shop_module.h"

#include "platform/engine/statics.h"
#include "shop/buy_pop_up.h"
#include "shop/color_selection.h"
#include "shop/paint_color.h"
#include "shop/player_selection.h"
#include "shop/slider_controller.h"
#include "shop/weapon_caches.h"

namespace game {

void register_shop_module() {
  eng::register_class<WeaponCaches>();
  eng::register_class<PlayerSelection_Script>();
  eng::register_class<buyPopUP>();
  eng::register_class<SliderController>();
  eng::register_class<ColorSelection_Script>();
  eng::register_class<PaintColor>();

  auto& s = eng::statics();
  s.add<bool>("SliderController.dogSelection", &SliderController::dogSelection, false);
  s.add<int32_t>("PlayerSelection_Script.BIKEIndex", &PlayerSelection_Script::BIKEIndex, 0);
  s.add<std::string>("PlayerSelection_Script.loadedLevelName", &PlayerSelection_Script::loadedLevelName, "");
  s.add<std::string>("WeaponCaches.game_ModeSelected", &WeaponCaches::game_ModeSelected, "");
  s.add<bool>("WeaponCaches.IsHealth", &WeaponCaches::IsHealth, false);
  s.add<int32_t>("buyPopUP.BIKECost", &buyPopUP::BIKECost, 0);
}

}  // namespace game
