/*
 * Settles a purchase that PlayerSelection_Script::purchaseBIKEs has prepared: that method stores
 * the price in BIKECost before showing the pop-up, and the arena is read from BIKEIndex when the
 * button is pressed. Both answers show the arena screen's panel and deactivate this object.
 */
#include "game/shop/buy_pop_up.h"

#include "game/common/coin_balance.h"
#include "game/common/panels.h"
#include "game/shop/player_selection.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

int32_t buyPopUP::BIKECost = 0;

ENG_DESCRIBE(buyPopUP, b) {
  b.field(ENG_NAME(dogSelection)).field(ENG_NAME(dogPriceText));
  b.method(ENG_NAME(BtnController));
  b.static_field(ENG_NAME(BIKECost));
}

void buyPopUP::BtnController(const std::string& btnName) {
  if (btnName == "Yes") {
    const int32_t arena = PlayerSelection_Script::BIKEIndex;
    eng::store().set_int(keys::purchased(keys::kArena, arena), 1);
    // The price is widened to 64 bits before it is negated, so the negation cannot overflow.
    eng::store().set_int(keys::kTotalCoins, flow::changed_balance(eng::store().get_int(keys::kTotalCoins),
                                                                  -static_cast<int64_t>(BIKECost)));
    eng::log_info("Yes :" + std::to_string(arena));
    set_shown(dogSelection, true);
    object().set_active(false);
  } else if (btnName == "No") {
    set_shown(dogSelection, true);
    object().set_active(false);
  }
}

}  // namespace game
