/*
 * Runs the shop and the mode selection: switches panels by button name, fills the price labels and
 * carries out purchases. Ownership and coins live in the store, so labels are built from the saved
 * keys at start and updated in place after a purchase. The methods for weapons, guns and bots feed
 * one shared purchase, which takes its rules from the shop catalogue and its prices from the
 * scene. Both outcomes of the price test are told through the shared pop-up, opened and closed by
 * scale.
 */
#include "game/shop/weapon_caches.h"

#include "game/common/coin_balance.h"
#include "game/common/panels.h"
#include "game/shop/shop_alert.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"

namespace game {

std::string WeaponCaches::game_ModeSelected;
bool WeaponCaches::IsHealth = false;

ENG_DESCRIBE(WeaponCaches, b) {
  b.field(ENG_NAME(gos_Menu))
      .field(ENG_NAME(gos_Mode))
      .field(ENG_NAME(gos_MissionSelection))
      .field(ENG_NAME(gos_WeaponSystem))
      .field(ENG_NAME(gos_GunSystem))
      .field(ENG_NAME(gos_HealthSystem))
      .field(ENG_NAME(gos_BotSystem))
      .field(ENG_NAME(AttachmentSystem))
      .field(ENG_NAME(buyAlert))
      .field(ENG_NAME(sorryCongo))
      .field(ENG_NAME(WeaponIndex))
      .field(ENG_NAME(GunIndex))
      .field(ENG_NAME(HealthIndex))
      .field(ENG_NAME(BotIndex))
      .field(ENG_NAME(HealthText))
      .field(ENG_NAME(WeaponText))
      .field(ENG_NAME(BotText))
      .field(ENG_NAME(GunText))
      .field(ENG_NAME(WeaponPrice))
      .field(ENG_NAME(HealthPrice))
      .field(ENG_NAME(BotPrice))
      .field(ENG_NAME(GunPrice));
  b.method(ENG_NAME(Btn_Controller))
      .method(ENG_NAME(PurchaseWeapons))
      .method(ENG_NAME(PurchaseGuns))
      .method(ENG_NAME(PurchaseBots))
      .method(ENG_NAME(PurchaseHealths))
      .method(ENG_NAME(shopWatchClose))
      .method(ENG_NAME(HideAlert));
  b.requires_object(shop::kAlertObjectName);
  b.static_field(ENG_NAME(game_ModeSelected)).static_field(ENG_NAME(IsHealth));
}

using shop::ItemKind;

void WeaponCaches::on_start() {
  // Weapon 0 must be owned before the labels are filled, because fill_labels offers the buy button
  // for whatever is not owned.
  eng::store().set_int(shop::purchase_key(ItemKind::Weapon, 0), 1);
  fill_labels(ItemKind::Weapon, WeaponText, WeaponPrice);
  fill_labels(ItemKind::Health, HealthText, HealthPrice);
  fill_labels(ItemKind::Bot, BotText, BotPrice);
  fill_labels(ItemKind::Gun, GunText, GunPrice);
}

// The pop-up is a separate scene object, so without this it could stay open after the shop goes
// away.
void WeaponCaches::on_disable() { shopWatchClose(); }

void WeaponCaches::fill_labels(ItemKind kind, const Labels& labels, const Prices& prices) {
  for (size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i]) continue;
    const int index = static_cast<int>(i);
    const bool owned = eng::store().get_int(shop::purchase_key(kind, index)) == 1;
    const bool free_weapon = kind == ItemKind::Weapon && index == 0;
    // Labels and prices pair by index: with 5 labels and 4 prices, label 4 is left alone. Weapon 0
    // is exempt because its label ignores the price, and 0 is passed in its place.
    if (i >= prices.size() && !free_weapon) {
      eng::log_warning("shop: label " + std::to_string(i) + " of " + shop::index_log_prefix(kind) +
                       " has no price in the scene; left as it is");
      continue;
    }
    labels[i]->text = shop::price_label(kind, index, owned, i < prices.size() ? prices[i] : 0);
    offer_buy(*labels[i], !owned);
  }
}

void WeaponCaches::offer_buy(const eng::TextWidget& label, bool offered) {
  eng::Object* card = label.object().parent();
  if (!card) return;
  // Buy buttons are recognised as the label's siblings that carry a ButtonWidget; other parts of
  // the card stay as they are.
  for (eng::Object* o : card->children())
    if (o != &label.object() && o->get<eng::ButtonWidget>()) o->set_active(offered);
}

void WeaponCaches::Btn_Controller(const std::string& btnName) {
  auto tabs = [this](const eng::Ref<eng::Object>& shown) {
    // Compared by address, so the argument must be one of the four members; the chosen tab is then
    // not switched off and on again.
    for (const auto* tab : {&gos_HealthSystem, &gos_WeaponSystem, &gos_BotSystem, &gos_GunSystem})
      if (tab != &shown) set_shown(*tab, false);
    set_shown(shown, true);
  };
  auto choose_mode = [this](const std::string& mode) {
    set_shown(gos_MissionSelection, true);
    set_shown(gos_Mode, false);
    game_ModeSelected = mode;
  };
  if (btnName == names::kHealthTabButton) {
    tabs(gos_HealthSystem);
  } else if (btnName == names::kWeaponTabButton) {
    tabs(gos_WeaponSystem);
  } else if (btnName == names::kBotTabButton) {
    tabs(gos_BotSystem);
  } else if (btnName == names::kGunTabButton) {
    tabs(gos_GunSystem);
  } else if (btnName == names::kModeSelectionButton) {
    set_shown(gos_Mode, true);
    set_shown(AttachmentSystem, false);
  } else if (btnName == names::kArcadeMode || btnName == names::kTeamUpMode || btnName == names::kSurvivalMode) {
    choose_mode(btnName);
  } else if (btnName == names::kModeBackButton) {
    set_shown(gos_Menu, true);
    set_shown(gos_Mode, false);
  }
}

void WeaponCaches::PurchaseWeapons(const std::string& btnWeaponIndex) {
  purchase(ItemKind::Weapon, btnWeaponIndex, WeaponIndex, WeaponText, WeaponPrice);
}

void WeaponCaches::PurchaseGuns(const std::string& btnGunIndex) {
  purchase(ItemKind::Gun, btnGunIndex, GunIndex, GunText, GunPrice);
}

void WeaponCaches::PurchaseBots(const std::string& btnBotIndex) {
  purchase(ItemKind::Bot, btnBotIndex, BotIndex, BotText, BotPrice);
}

// Only records and logs the index: health packs are not sold, so this path never reaches purchase
// or the coins.
void WeaponCaches::PurchaseHealths(const std::string& btnHealthIndex) {
  const auto index = eng::parse_int_arg(btnHealthIndex);
  if (!index) {
    eng::log_warning(std::string(shop::index_log_prefix(ItemKind::Health)) + " \"" + btnHealthIndex +
                     "\" is not a whole number");
    return;
  }
  HealthIndex = *index;
  eng::log_info(shop::index_log_prefix(ItemKind::Health) + std::to_string(HealthIndex));
}

// Runs its refusals first and writes nothing to the store until all have passed. With 500 coins
// and a price of 300, 200 remain, the purchase key becomes 1 and the further key follows. A second
// press then stops at the ownership test, so the item is not charged twice.
void WeaponCaches::purchase(ItemKind kind, const std::string& argument, int32_t& index_field, const Labels& labels,
                            const Prices& prices) {
  // 1. The pressed control, as the UI reports it.
  const eng::UiSystem* ui = engine().service<eng::UiSystem>();
  // Taken at the start, so the later steps act on the control that was pressed even if the
  // selection changes meanwhile.
  eng::Ref<eng::Object> selected(ui ? ui->selected() : nullptr);
  // 2, 3. The index.
  const auto parsed = eng::parse_int_arg(argument);
  if (!parsed) {
    eng::log_warning(std::string(shop::index_log_prefix(kind)) + " \"" + argument +
                     "\" is not a whole number; nothing bought");
    return;
  }
  const int index = index_field = *parsed;
  eng::log_info(shop::index_log_prefix(kind) + std::to_string(index));
  // 4. Only the indices the kind sells, with a price and a label in the scene.
  if (!shop::sells(kind, index)) return;
  // sells may accept an index for which the scene has no price or label; such a press ends here
  // without a message.
  const auto slot = static_cast<size_t>(index);
  if (slot >= prices.size() || slot >= labels.size()) return;
  // 5. Owned already.
  const std::string key = shop::purchase_key(kind, index);
  if (eng::store().get_int(key) != 0) return;
  // 6. The price test: a balance equal to the price is enough.
  const int32_t balance = eng::store().get_int(keys::kTotalCoins);
  const int32_t price = prices[slot];
  if (balance < price) {
    show_alert(shop::kSorryTitle, shop::kInsufficientCash);
    return;
  }
  // 7 to 10.
  eng::store().set_int(keys::kTotalCoins, flow::changed_balance(balance, -static_cast<int64_t>(price)));
  show_alert(shop::kCongratulationsTitle, shop::kItemPurchased);
  eng::store().set_int(key, 1);
  // Buying bot 1 with the key at 10 stores 10 + 30 = 40; a weapon or gun simply sets its value.
  if (const auto further = shop::further_key(kind, index))
    eng::store().set_int(further->key, further->next_value(eng::store().get_int(further->key)));
  if (labels[slot]) labels[slot]->text = shop::kPurchasedLabel;
  // 11.
  FindButtonClickedName(selected.get());
  if (labels[slot]) offer_buy(*labels[slot], false);
}

void WeaponCaches::FindButtonClickedName(eng::Object* selected) {
  if (!selected) {
    eng::log_info("No button was selected; no item button switched off");
    return;
  }
  const std::string name = selected->name();
  // The control is looked up again by name, and its ButtonWidget is disabled without hiding the
  // object.
  if (eng::Object* same = engine().find(name))
    if (auto* button = same->get<eng::ButtonWidget>()) button->set_enabled(false);
  eng::log_info("Clicked on : " + name);
}

void WeaponCaches::show_alert(const char* title, const char* message) {
  // Only this scale counts as open for close_alert_if_open. The two texts are set even when no
  // pop-up was found.
  if (eng::Object* alert = shop::find_alert())
    alert->transform().set_local_scale(shop::kAlertOpenScale);
  else
    eng::log_warning(std::string("shop: no active \"") + shop::kAlertObjectName + "\" pop-up to show \"" + title +
                     "\"");
  if (sorryCongo) sorryCongo->text = title;
  if (buyAlert) buyAlert->text = message;
}

void WeaponCaches::shopWatchClose() {
  // Closes the pop-up whatever its scale, unlike close_alert_if_open.
  if (eng::Object* alert = shop::find_alert()) alert->transform().set_local_scale(shop::kAlertClosedScale);
}

void WeaponCaches::HideAlert() {
  // Clears the message only; the title and the pop-up's scale remain.
  if (buyAlert) buyAlert->text.clear();
}

}  // namespace game
