/*
 * Runs the level choice of the selected arena. Each frame it reads the arena index that
 * PlayerSelection_Script holds, swaps locked buttons for unlocked ones from the store's values and
 * shows that arena's map. Presses come in by button name: a level press stores the choice and puts
 * the loading object in place of the level object, and "Back" brings the menu object back.
 */
#include "flow/level_selection.h"

#include "ads/ad_manager.h"
#include "flow/level_buttons.h"
#include "flow/panels.h"
#include "flow/progress_keys.h"
#include "flow/scene_routes.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"
#include "shop/player_selection.h"

namespace game {

ENG_DESCRIBE(LevelSelection_Script, b) {
  using L = LevelSelection_Script;
  b.field("de_aztec_UnLockedButton", &L::de_aztec_UnLockedButton)
      .field("de_aztec_LockedButton", &L::de_aztec_LockedButton)
      .field("de_city_UnLockedButton", &L::de_city_UnLockedButton)
      .field("de_city_LockedButton", &L::de_city_LockedButton)
      .field("de_dust_UnLockedButton", &L::de_dust_UnLockedButton)
      .field("de_dust_LockedButton", &L::de_dust_LockedButton)
      .field("de_nuke_UnLockedButton", &L::de_nuke_UnLockedButton)
      .field("de_nuke_LockedButton", &L::de_nuke_LockedButton)
      .field("snow_UnLockedButton", &L::snow_UnLockedButton)
      .field("snow_LockedButton", &L::snow_LockedButton)
      .field("de_aztec", &L::de_aztec)
      .field("de_city", &L::de_city)
      .field("de_dust", &L::de_dust)
      .field("de_nuke", &L::de_nuke)
      .field("snow", &L::snow)
      .field("levelObj", &L::levelObj)
      .field("menuObj", &L::menuObj)
      .field("loading", &L::loading);
  b.method("BtnController", &L::BtnController).method("Back", &L::Back);
  b.requires_object("AdManager");
}

namespace {
void show_at(const LevelSelection_Script::Buttons& buttons, size_t index, bool shown) {
  // A button list shorter than kLevelsPerArena is passed over here instead of being read beyond
  // its end.
  if (index < buttons.size()) set_shown(buttons[index], shown);
}
}  // namespace

void LevelSelection_Script::on_enable() {
  // Without an AdManager the request is simply left out.
  if (AdManager* ads = AdManager::find()) ads->RequestInterstitial();
}

void LevelSelection_Script::on_frame() {
  const int arena = PlayerSelection_Script::BIKEIndex;
  // The index goes straight into the three-entry arrays of apply_unlocks, so this range and those
  // arrays must change together. Outside it the screen stays as it was.
  if (arena < 0 || arena > 2) return;
  apply_unlocks(arena);
  show_map(arena);
}

void LevelSelection_Script::apply_unlocks(int arena) {
  // Both arrays follow the arena index: 0 aztec, 1 city, 2 dust. show_map picks its map in the
  // same order, so a new arena has to be added in all three places.
  const Buttons* unlocked[] = {&de_aztec_UnLockedButton, &de_city_UnLockedButton, &de_dust_UnLockedButton};
  const Buttons* locked[] = {&de_aztec_LockedButton, &de_city_LockedButton, &de_dust_LockedButton};
  for (int level = 1; level <= flow::kLevelsPerArena; ++level) {
    const int value = eng::store().get_int(keys::level_unlocked(arena, level));
    // A level that is not unlocked leaves both of its buttons untouched; nothing here shows a
    // locked button again.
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
  // The fields' addresses are compared, so one of the five gets true and the other four are
  // hidden.
  for (const auto* map : maps) set_shown(*map, map == shown);
}

void LevelSelection_Script::BtnController(const std::string& button) {
  if (const auto level = flow::level_button_number(button)) {
    // The level is stored counting from 0: the button for level 3 stores 2.
    eng::store().set_int(keys::kSelectLevel, *level - 1);
    set_shown(loading, true);
    set_shown(levelObj, false);
  } else if (button == "Back") {
    set_shown(menuObj, true);
    set_shown(levelObj, false);
  }
}

// Loads the menu scene, unlike the "Back" button name above, which only swaps objects within this
// scene.
void LevelSelection_Script::Back() { engine().load_scene(flow::kMenuScene); }

}  // namespace game
