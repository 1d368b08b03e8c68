/*
 * On every frame the panel takes the arena index from PlayerSelection_Script, reads that arena's
 * unlock keys again and switches its buttons and map picture to match. Clicks arrive as button
 * names in BtnController, which either saves the level index and swaps this panel for the loading
 * panel, or goes back to the menu panel. Empty references and short button lists are passed over.
 */
#include "game/flow/level_selection.h"

#include "game/ads/ad_manager.h"
#include "game/common/panels.h"
#include "game/common/scene_routes.h"
#include "game/flow/level_buttons.h"
#include "game/shop/player_selection.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

ENG_DESCRIBE(LevelSelection_Script, b) {
  b.field(ENG_NAME(de_aztec_UnLockedButton))
      .field(ENG_NAME(de_aztec_LockedButton))
      .field(ENG_NAME(de_city_UnLockedButton))
      .field(ENG_NAME(de_city_LockedButton))
      .field(ENG_NAME(de_dust_UnLockedButton))
      .field(ENG_NAME(de_dust_LockedButton))
      .field(ENG_NAME(de_nuke_UnLockedButton))
      .field(ENG_NAME(de_nuke_LockedButton))
      .field(ENG_NAME(snow_UnLockedButton))
      .field(ENG_NAME(snow_LockedButton))
      .field(ENG_NAME(de_aztec))
      .field(ENG_NAME(de_city))
      .field(ENG_NAME(de_dust))
      .field(ENG_NAME(de_nuke))
      .field(ENG_NAME(snow))
      .field(ENG_NAME(levelObj))
      .field(ENG_NAME(menuObj))
      .field(ENG_NAME(loading));
  b.method(ENG_NAME(BtnController)).method(ENG_NAME(Back));
  b.requires_object(names::kAdManager);
}

namespace {
void show_at(const LevelSelection_Script::Buttons& buttons, size_t index, bool shown) {
  if (index < buttons.size()) set_shown(buttons[index], shown);
}
}  // namespace

void LevelSelection_Script::on_enable() {
  if (AdManager* ads = AdManager::find()) ads->RequestInterstitial();
}

void LevelSelection_Script::on_frame() {
  const int arena = PlayerSelection_Script::BIKEIndex;
  // The index picks from arrays of three in apply_unlocks, so other values must stop here; buttons
  // and map then keep their last state.
  if (arena < 0 || arena > 2) return;
  apply_unlocks(arena);
  show_map(arena);
}

void LevelSelection_Script::apply_unlocks(int arena) {
  // Both arrays are in arena order (0 aztec, 1 city, 2 dust) and must agree with the choice in
  // show_map.
  const Buttons* unlocked[] = {&de_aztec_UnLockedButton, &de_city_UnLockedButton, &de_dust_UnLockedButton};
  const Buttons* locked[] = {&de_aztec_LockedButton, &de_city_LockedButton, &de_dust_LockedButton};
  for (int level = 1; level <= flow::kLevelsPerArena; ++level) {
    const int value = eng::store().get_int(keys::level_unlocked(arena, level));
    // Nothing here switches a button back to locked: a level that is not open keeps the look it
    // already has.
    if (!flow::level_shows_unlocked(level, value)) continue;
    const auto index = static_cast<size_t>(level - 1);
    show_at(*unlocked[arena], index, true);
    show_at(*locked[arena], index, false);
  }
  if (arena == 1) eng::log_info("city_Level2 " + std::to_string(eng::store().get_int(keys::level_unlocked(1, 2))));
}

void LevelSelection_Script::show_map(int arena) {
  const eng::Ref<eng::Object>* maps[] = {&de_aztec, &de_dust, &de_city, &de_nuke, &snow};
  const eng::Ref<eng::Object>* shown = arena == 0 ? &de_aztec : arena == 1 ? &de_city : &de_dust;
  // The match is by address, so the order of maps need not follow the arena index; the two
  // pictures never chosen are hidden as well.
  for (const auto* map : maps) set_shown(*map, map == shown);
}

void LevelSelection_Script::BtnController(const std::string& button) {
  if (const auto level = flow::level_button_number(button)) {
    // The store holds a zero-based index: "LevelSelection7" gives level 7 and saves 6.
    eng::store().set_int(keys::kSelectLevel, *level - 1);
    set_shown(loading, true);
    set_shown(levelObj, false);
  } else if (button == names::kBackButton) {
    set_shown(menuObj, true);
    set_shown(levelObj, false);
  }
}

// Unlike the "Back" name handled in BtnController, which only swaps panels, this loads a scene.
void LevelSelection_Script::Back() { engine().load_scene(names::kMenuScene); }

}  // namespace game
