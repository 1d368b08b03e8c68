// The pure rules of the shop and economy: catalogue, arena table, paint colours.
#include <string>

#include "names/arena_catalogue.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "names/weapon_catalogue.h"
#include "platform/render/approx_equal.h"
#include "game/shop/arena_table.h"
#include "game/shop/paint_rules.h"
#include "game/shop/shop_alert.h"
#include "game/shop/shop_catalogue.h"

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
      // A price of 0 counts as not for sale, which keeps the free weapon 0 out of the purchase
      // path.
      return row && row->price > 0;
    }
    case ItemKind::Bot:
      return index >= 0 && index <= 3;
    case ItemKind::Health:
      return false;
  }
  return false;
}

// Builds the key without asking whether the item is sold, so labels can look up weapon 0 and
// health packs too.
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
  if (!sells(kind, index)) return std::nullopt;
  switch (kind) {
    case ItemKind::Weapon:
    case ItemKind::Gun: {
      const catalogue::WeaponItem* row = weapon_row(kind, index);
      return FurtherKey{row->further_key, false, row->further_value};
    }
    case ItemKind::Bot: {
      // Bot 0 sets the value and the others add to it: bot 0 and then bot 2 give 10, then 10 + 50
      // = 60.
      static constexpr FurtherKey bots[] = {
          {keys::kBot, false, 10}, {keys::kBot, true, 30}, {keys::kBot, true, 50}, {keys::kBot, true, 70}};
      return bots[index];
    }
    case ItemKind::Health:
      return std::nullopt;
  }
  return std::nullopt;
}

// Ownership hides the price: a price of 250 reads "250" until owned is true, then "Purchased".
std::string price_label(ItemKind kind, int index, bool owned, int32_t price) {
  if (kind == ItemKind::Weapon && index == 0) return kFreeLabel;
  if (owned) return kPurchasedLabel;
  return std::to_string(price);
}

bool alert_scale_is_open(glm::vec3 local_scale) { return eng::approx_equal(local_scale, kAlertOpenScale); }

std::optional<ArenaEntry> arena_entry(int index) {
  const catalogue::ArenaRow* row = catalogue::arena_row(index);
  if (!row) return std::nullopt;
  // An arena with a price above 0 needs a purchase key, one at 0 does not.
  return ArenaEntry{row->name, row->price, row->price > 0, row->level_set};
}

int next_arena(int index, int model_count) {
  // With 5 models, index 4 gives 5, which is past 4, so it wraps to 0.
  const int next = index + 1;
  return next > model_count - 1 ? 0 : next;
}

int previous_arena(int index, int model_count) {
  // With 5 models, index 0 gives -1 and wraps to 4. An empty model list would yield -1, so callers
  // need at least one model.
  const int previous = index - 1;
  return previous < 0 ? model_count - 1 : previous;
}

bool highlight_lit(int chosen_color, std::size_t index) {
  // Choices count from 1 and highlights from 0: choice 3 lights index 2, and choice 0 lights none.
  return chosen_color >= 1 && static_cast<std::size_t>(chosen_color) == index + 1;
}

TintTarget tint_target(std::string_view object_name, std::string_view scene_name) {
  // Names match by substring and the object outranks the scene, so a health image in the menu
  // scene is still a HealthImage.
  if (object_name.find(names::kPainFlashTemplate) != std::string_view::npos) return TintTarget::ScreenOverlay;
  if (object_name.find(names::kHealthImage) != std::string_view::npos) return TintTarget::HealthImage;
  if (scene_name.find(names::kMenuScene) != std::string_view::npos) return TintTarget::MenuImage;
  return TintTarget::Material;
}

std::optional<glm::vec4> paint_colour(const std::vector<glm::vec4>& colors, int chosen_color) {
  // The choice indexes the list directly, unlike in highlight_lit, and the sign test precedes the
  // cast that would make a negative huge.
  if (chosen_color < 0 || static_cast<std::size_t>(chosen_color) >= colors.size()) return std::nullopt;
  return colors[static_cast<std::size_t>(chosen_color)];
}

}  // namespace game::shop
