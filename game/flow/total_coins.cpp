/*
 * Keeps a displayed copy of the saved coin balance. AddCoins and deductCoins read the store, write
 * the new balance back and then call UpdateCoins, which copies it to totalCoins and the text. The
 * menu's video reward writes the same key directly, so totalCoins can lag behind the store until
 * the next UpdateCoins.
 */
#include "game/flow/total_coins.h"

#include <string>

#include "game/common/coin_balance.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/store/store_access.h"

namespace game {

eng::Ref<TotalCoins> TotalCoins::staticInstance;

ENG_DESCRIBE(TotalCoins, b) {
  b.field(ENG_NAME(totalCoins)).field(ENG_NAME(coinsTxt));
  b.method(ENG_NAME(UpdateCoins))
      .method(ENG_NAME(AddCoins))
      .method(ENG_NAME(deductCoins))
      .method(ENG_NAME(getCoinCount))
      .method(ENG_NAME(ClearCoins));
  b.static_field(ENG_NAME(staticInstance));
}

void TotalCoins::on_start() {
  staticInstance = this;
  UpdateCoins();
}

void TotalCoins::on_frame() {
  const eng::Input* input = engine().service<eng::Input>();
  // G and D are testing keys: a player's D (strafe right) never erases progress.
  if (!input || !engine().application().developer_keys()) return;
  if (input->key_down(eng::Key::G)) AddCoins(kShortcutCoins);
  if (input->key_down(eng::Key::D)) eng::store().remove_all();
}

void TotalCoins::UpdateCoins() {
  totalCoins = eng::store().get_int(keys::kTotalCoins);
  if (coinsTxt) coinsTxt->text = std::to_string(totalCoins);
}

void TotalCoins::AddCoins(int32_t coins) {
  eng::store().set_int(keys::kTotalCoins, flow::changed_balance(eng::store().get_int(keys::kTotalCoins), coins));
  UpdateCoins();
}

void TotalCoins::deductCoins(int32_t coins) {
  // Widened before the sign is changed, because the negative of -2147483648 does not fit in 32
  // bits.
  eng::store().set_int(keys::kTotalCoins,
                       flow::changed_balance(eng::store().get_int(keys::kTotalCoins), -static_cast<int64_t>(coins)));
  UpdateCoins();
}

// Reads the store and not totalCoins, so the answer is current even when the display is behind.
int32_t TotalCoins::getCoinCount() { return eng::store().get_int(keys::kTotalCoins); }

void TotalCoins::ClearCoins() { UpdateCoins(); }

}  // namespace game
