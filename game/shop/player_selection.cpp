/*
 * Drives a selection screen on which one shared index, BIKEIndex, decides the model, the heading
 * and the buttons. Browsing moves the index through shop::next_arena or shop::previous_arena, then
 * swaps the model and refreshes the labels. Buying only compares balance and price here and opens
 * one of two pop-ups; buyPopUP does the writing. While the screen is active, on_frame repeats the
 * refresh and copies the level set, so changes made elsewhere are picked up too.
 */
#include "game/shop/player_selection.h"

#include "game/ads/ad_manager.h"
#include "game/common/panels.h"
#include "game/shop/arena_table.h"
#include "game/shop/buy_pop_up.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/store/store_access.h"

namespace game {

// Static, so the choice outlives this object, and buyPopUP reads it to know which arena to unlock.
int32_t PlayerSelection_Script::BIKEIndex = 0;
std::string PlayerSelection_Script::loadedLevelName;

ENG_DESCRIBE(PlayerSelection_Script, b) {
  b.field(ENG_NAME(buyButton))
      .field(ENG_NAME(playButton))
      .field(ENG_NAME(dogSelection))
      .field(ENG_NAME(buyPopUpSuccess))
      .field(ENG_NAME(buyPopUpFailed))
      .field(ENG_NAME(colorSelection))
      .field(ENG_NAME(levelSelection))
      .field(ENG_NAME(menuObj))
      .field(ENG_NAME(BIKEMeshObjs))
      .field(ENG_NAME(BIKEPriceDisplayText))
      .field(ENG_NAME(headingText))
      .field(ENG_NAME(MyCamera))
      .field(ENG_NAME(animation_name));
  b.method(ENG_NAME(BtnController))
      .method(ENG_NAME(showNextBIKE))
      .method(ENG_NAME(showPreviousBIKE))
      .method(ENG_NAME(showBIKEINFO))
      .method(ENG_NAME(purchaseBIKEs));
  b.requires_object(names::kAdManager);
  b.static_field(ENG_NAME(BIKEIndex)).static_field(ENG_NAME(loadedLevelName));
}

void PlayerSelection_Script::on_enable() {
  dogSelection = &object();
  // The name line and the controls tell the truth about the arena on show each time the
  // screen comes up (coming back from a match it may show arena 1 while the scene's line
  // still names the first).
  showBIKEINFO();
}

void PlayerSelection_Script::on_start() {
  const auto index = static_cast<size_t>(BIKEIndex);
  // The index may come from an earlier screen, so it is checked against this scene's models before
  // use. Other models are not hidden here; show_only_model does that when browsing.
  if (BIKEIndex >= 0 && index < BIKEMeshObjs.size()) set_shown(BIKEMeshObjs[index], true);
  engine().time().set_scale(1.0f);
  // Requested on start, ahead of the play button in BtnController, which shows the interstitial.
  if (AdManager* ads = AdManager::find()) ads->RequestInterstitial();
}

void PlayerSelection_Script::on_frame() {
  const eng::Input* input = engine().service<eng::Input>();
  if (input && (input->key_up(eng::Key::Back) || input->key_up(eng::Key::Escape))) {
    set_shown(menuObj, true);
    object().set_active(false);
  }
  // An arena without a level set leaves loadedLevelName at its previous value.
  if (const auto arena = shop::arena_entry(BIKEIndex); arena && arena->level_set) loadedLevelName = arena->level_set;
  // Again every frame: a purchase, or a video that unlocked the arena, shows at once.
  showBIKEINFO();
  if (BIKEIndex != 0) {
    set_shown(playButton, true);
    set_shown(buyButton, false);
  }
}

void PlayerSelection_Script::BtnController(const std::string& btnName) {
  if (btnName == names::kNextButton) {
    showNextBIKE();
  } else if (btnName == names::kPreviousButton) {
    showPreviousBIKE();
  } else if (btnName == names::kBuyButton) {
    purchaseBIKEs();
  } else if (btnName == "buyBack") {
    set_shown(buyPopUpFailed, false);
  } else if (btnName == names::kBackButton) {
    // The same two steps as the back key in on_frame: the menu is shown, then this screen
    // deactivates itself.
    set_shown(menuObj, true);
    object().set_active(false);
  } else if (btnName == names::kPlayLevelButton) {
    set_shown(levelSelection, true);
    object().set_active(false);
  } else if (btnName == names::kPlayButton) {
    set_shown(colorSelection, true);
    object().set_active(false);
    if (AdManager* ads = AdManager::find()) ads->ShowInterstitial();
  }
}

void PlayerSelection_Script::show_only_model(int index) {
  // Hiding the whole list first means no earlier model has to be remembered. An index outside the
  // list then leaves no model showing.
  for (const auto& model : BIKEMeshObjs) set_shown(model, false);
  const auto slot = static_cast<size_t>(index);
  if (index >= 0 && slot < BIKEMeshObjs.size()) set_shown(BIKEMeshObjs[slot], true);
}

void PlayerSelection_Script::showNextBIKE() {
  // The ring is as long as the scene's model list, not the arena table: with 5 models, next from 4
  // gives 0 and previous from 0 gives 4.
  BIKEIndex = shop::next_arena(BIKEIndex, static_cast<int>(BIKEMeshObjs.size()));
  show_only_model(BIKEIndex);
  showBIKEINFO();
}

void PlayerSelection_Script::showPreviousBIKE() {
  BIKEIndex = shop::previous_arena(BIKEIndex, static_cast<int>(BIKEMeshObjs.size()));
  show_only_model(BIKEIndex);
  showBIKEINFO();
}

void PlayerSelection_Script::showBIKEINFO() {
  const auto arena = shop::arena_entry(BIKEIndex);
  // A model without a table row keeps the heading, price and buttons of the arena shown before it.
  if (!arena) return;
  if (headingText) headingText->text = arena->name;
  if (!arena->needs_key) {
    if (BIKEPriceDisplayText) BIKEPriceDisplayText->text = std::string(" ");
    set_shown(playButton, true);
    set_shown(buyButton, false);
    return;
  }
  // Exactly 1 counts as bought, the value buyPopUP writes on "Yes".
  if (eng::store().get_int(keys::purchased(keys::kArena, BIKEIndex)) == 1) {
    set_shown(playButton, true);
    set_shown(buyButton, false);
    if (BIKEPriceDisplayText) BIKEPriceDisplayText->text.clear();
  } else {
    set_shown(buyButton, true);
    set_shown(playButton, false);
  }
}

void PlayerSelection_Script::purchaseBIKEs() {
  eng::log_info("purchaseDog Index:" + std::to_string(BIKEIndex));
  const auto arena = shop::arena_entry(BIKEIndex);
  // Free arenas and indexes outside the table have nothing to buy, so no pop-up opens.
  if (!arena || !arena->needs_key) return;
  // A balance equal to the price is enough: at price 500, 499 coins fail and 500 pass.
  if (eng::store().get_int(keys::kTotalCoins) < arena->price) {
    set_shown(buyPopUpFailed, true);
    return;
  }
  // The price must be in place before the pop-up can be answered, because "Yes" charges whatever
  // BIKECost holds. No coins move in this method.
  buyPopUP::BIKECost = arena->price;
  set_shown(buyPopUpSuccess, true);
}

}  // namespace game
