/*
 * Gathers the shop's behaviour classes into one engine registration call; a further class needs
 * its header included here and its name added to the list.
 */
#include "game/shop/shop_module.h"

#include "game/shop/arena_card.h"
#include "game/shop/buy_pop_up.h"
#include "game/shop/color_selection.h"
#include "game/shop/paint_color.h"
#include "game/shop/player_selection.h"
#include "game/shop/select_gun.h"
#include "game/shop/slider_controller.h"
#include "game/shop/weapon_caches.h"

namespace game {

void register_shop_module() {
  eng::register_classes<WeaponCaches, PlayerSelection_Script, buyPopUP, SliderController, ColorSelection_Script,
                        PaintColor, SelectGun, ArenaCard>();
}

}  // namespace game
