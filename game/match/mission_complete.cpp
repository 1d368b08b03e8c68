/*
 * Settles a won match each time its object is enabled: both bonuses are worked out and left in the
 * statics, the coins are added to the stored balance, and the stored level moves on. Every
 * enabling pays and advances again.
 */
#include "game/match/mission_complete.h"

#include "game/common/coin_balance.h"
#include "game/match/game_controller.h"
#include "game/match/match_rules.h"
#include "game/shop/player_selection.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

int32_t MissionComplete::missionCompleteBonus = 0;
int32_t MissionComplete::timeBonus = 0;

ENG_DESCRIBE(MissionComplete, b) { b.static_field(ENG_NAME(missionCompleteBonus)).static_field(ENG_NAME(timeBonus)); }

void MissionComplete::on_enable() {
  eng::Store& store = eng::store();
  missionCompleteBonus = 0;
  timeBonus = match::time_bonus(GameController::timeCount);

  const int level = store.get_int(keys::kSelectLevel);
  missionCompleteBonus = match::mission_bonus(level);
  // Level 0 with 237.9 s left pays 20 + 23 = 43 coins; level 7 pays its 80 alone, though timeBonus
  // still holds 23.
  int coins = missionCompleteBonus;
  if (match::time_bonus_paid(level)) coins += timeBonus;
  if (coins > 0) store.set_int(keys::kTotalCoins, flow::changed_balance(store.get_int(keys::kTotalCoins), coins));

  if (level > 15) return;
  store.set_int(keys::kSelectLevel, level + 1);
  const int arena = PlayerSelection_Script::BIKEIndex;
  // The index is zero-based while the key takes a level number: after index 3, the fourth level,
  // number 5 unlocks.
  const std::string unlock = keys::level_unlocked(arena, level + 2);
  if (!unlock.empty()) store.set_int(unlock, 1);

  eng::log_info("Level index now " + std::to_string(level + 1) + " (" + PlayerSelection_Script::loadedLevelName + ")");
  if (arena == 1)
    eng::log_info("city_Level" + std::to_string(level + 2) + " = " + std::to_string(store.get_int(unlock)));
}

}  // namespace game
