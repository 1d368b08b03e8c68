/*
 * Answers the shop's questions about an item from its kind and index alone, without touching the
 * store. Weapons and guns are looked up in the weapon catalogue, bots follow a fixed range and
 * table, and health packs are never sold. further_key asks sells first, so the two agree on what a
 * purchase may write.
 */
#include "game/shop/shop_catalogue.h"

#include "names/progress_keys.h"
#include "names/weapon_catalogue.h"

namespace game::shop {

const char* index_log_prefix(ItemKind kind) {
  switch (kind) {
    case ItemKind::Weapon:
      return "Weapon Index:";
    case ItemKind::Gun:
      return "Gun Index:";
    case ItemKind::Bot:
      return "Bot Index:";
    case ItemKind::Health:
      return "Health Index:";
  }
  return "Index:";
}

namespace {

// The weapon catalogue's row of a weapon or gun index, or nullptr.
const catalogue::WeaponItem* weapon_row(ItemKind kind, int index) {
  // Weapon and gun rows share one lookup and are told apart by the kind key.
  if (kind == ItemKind::Weapon) return catalogue::weapon_item(keys::kWeapon, index);
  if (kind == ItemKind::Gun) return catalogue::weapon_item(keys::kGunKind, index);
  return nullptr;
}

}  // namespace

bool sells(ItemKind kind, int index) {
  switch (kind) {
    case ItemKind::Weapon:
    case ItemKind::Gun: {
      const catalogue::WeaponItem* row = weapon_row(kind, index);
      return row && row->price > 0;
    }
    case ItemKind::Bot:
      return index >= 0 && index <= 3;
    case ItemKind::Health:
      return false;
  }
  return false;
}

std::string purchase_key(ItemKind kind, int index) {
  switch (kind) {
    case ItemKind::Weapon:
      return keys::purchased(keys::kWeapon, index);
    case ItemKind::Gun:
      return keys::purchased(keys::kGunKind, index);
    case ItemKind::Bot:
      return keys::purchased(keys::kBotKind, index);
    case ItemKind::Health:
      return keys::purchased(keys::kHealth, index);
  }
  return {};
}

std::optional<FurtherKey> further_key(ItemKind kind, int index) {
  // This test comes first because the code below dereferences the row and indexes the bot table
  // without checking again.
  if (!sells(kind, index)) return std::nullopt;
  switch (kind) {
    case ItemKind::Weapon:
    case ItemKind::Gun: {
      const catalogue::WeaponItem* row = weapon_row(kind, index);
      return FurtherKey{row->further_key, false, row->further_value};
    }
    case ItemKind::Bot: {
      static constexpr FurtherKey bots[] = {
          {keys::kBot, false, 10}, {keys::kBot, true, 30}, {keys::kBot, true, 50}, {keys::kBot, true, 70}};
      return bots[index];
    }
    case ItemKind::Health:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string price_label(ItemKind kind, int index, bool owned, int32_t price) {
  // Weapon 0 is tested before ownership, since the shop marks it owned at start and it would
  // otherwise read "Purchased".
  if (kind == ItemKind::Weapon && index == 0) return kFreeLabel;
  if (owned) return kPurchasedLabel;
  return std::to_string(price);
}

}  // namespace game::shop
