/*
 * Hands the shop's eight classes to the engine's class registry in one call; a new shop class has
 * to join this list to be registered here.
 */
#include "shop/shop_module.h"

#include "shop/arena_card.h"
#include "shop/buy_pop_up.h"
#include "shop/color_selection.h"
#include "shop/paint_color.h"
#include "shop/player_selection.h"
#include "shop/select_gun.h"
#include "shop/slider_controller.h"
#include "shop/weapon_caches.h"

namespace game {

void register_shop_module() {
  eng::register_classes<WeaponCaches, PlayerSelection_Script, buyPopUP, SliderController,
                        ColorSelection_Script, PaintColor, SelectGun, ArenaCard>();
}

}  // namespace game
