#pragma once
// The shop's catalogue as rules: which indices each kind of item sells, the saved keys a
// purchase writes, the index log line of each kind, and the text of an item's price label.
// The weapon and gun tabs are the rows of game/common/weapon_catalogue.h; prices reach the shop as
// scene data (the shop's price arrays, written from those rows).

#include <cstdint>
#include <optional>
#include <string>

namespace game::shop {

enum class ItemKind { Weapon, Gun, Bot, Health };

// Label texts and alert lines of the shop, exactly as the player sees them.
inline constexpr const char* kFreeLabel = "Free";
inline constexpr const char* kPurchasedLabel = "Purchased";
inline constexpr const char* kSorryTitle = "Sorry!";
inline constexpr const char* kInsufficientCash = "You've insufficient cash.";
inline constexpr const char* kCongratulationsTitle = "Congratulations!";
inline constexpr const char* kItemPurchased = "Item perchased.";

// "Weapon Index:", "Gun Index:", "Bot Index:" or "Health Index:", the start of the line each
// purchase operation logs before the parsed index.
const char* index_log_prefix(ItemKind kind);

// Whether the shop sells item `index` of `kind`: the weapon and gun rows of the catalogue with
// a price (weapons 1 to 6, weapon 0 is free; guns 0 to 3), bots 0 to 3, health packs none.
bool sells(ItemKind kind, int index);

// "is" + kind + index + "Purchased": the integer key that reads 1 once the item is owned.
std::string purchase_key(ItemKind kind, int index);

// The second key a purchase writes: either set to `amount` or raised by it.
struct FurtherKey {
  const char* key;
  bool adds;  // true: key += amount; false: key := amount
  int32_t amount;
  int32_t next_value(int32_t current) const { return adds ? current + amount : amount; }
};

// The further key of a sold item: a weapon or gun row's own (weapon i sets "Gun" := i; gun 0..3
// set "NewGunM1911" := 4, "NewGunSniper" := 3, "NewGunMP5" := 1, "NewGunshotGun" := 2); bot 0
// sets "Bot" := 10, bots 1..3 add 30, 50, 70. Nothing for an index the kind does not sell.
std::optional<FurtherKey> further_key(ItemKind kind, int index);

// The price label of item `index`: weapon 0 reads "Free"; an owned item "Purchased"; any
// other its price in plain decimal.
std::string price_label(ItemKind kind, int index, bool owned, int32_t price);

}  // namespace game::shop
