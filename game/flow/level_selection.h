#pragma once
// The level selection panel: shows the sixteen level buttons of the chosen arena locked or
// unlocked from the saved unlock keys (re-derived on every frame), pictures the arena, and
// starts a level by writing "SelectLevel" and showing the loading panel.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class LevelSelection_Script : public eng::Behaviour {
  ENG_CLASS(LevelSelection_Script, eng::Behaviour)

 public:
  using Buttons = std::vector<eng::Ref<eng::Object>>;

  // Sixteen buttons per arena, element k - 1 for level k; set on the scene object.
  Buttons de_aztec_UnLockedButton;
  Buttons de_aztec_LockedButton;
  Buttons de_city_UnLockedButton;
  Buttons de_city_LockedButton;
  Buttons de_dust_UnLockedButton;
  Buttons de_dust_LockedButton;
  // Two further arenas whose buttons nothing switches.
  Buttons de_nuke_UnLockedButton;
  Buttons de_nuke_LockedButton;
  Buttons snow_UnLockedButton;
  Buttons snow_LockedButton;
  // The map pictures of the five arenas.
  eng::Ref<eng::Object> de_aztec;
  eng::Ref<eng::Object> de_city;
  eng::Ref<eng::Object> de_dust;
  eng::Ref<eng::Object> de_nuke;
  eng::Ref<eng::Object> snow;
  eng::Ref<eng::Object> levelObj;  // this panel
  eng::Ref<eng::Object> menuObj;   // the panel "Back" returns to
  eng::Ref<eng::Object> loading;   // the loading panel

  void on_enable() override;
  void on_frame() override;

  // "LevelSelection1" .. "LevelSelection16" start that level; "Back" returns to menuObj; any
  // other name does nothing. The unlock keys are not tested here: only unlocked buttons send
  // level names.
  void BtnController(const std::string& button);
  // Loads the menu scene afresh.
  void Back();

 private:
  void apply_unlocks(int arena);
  void show_map(int arena);
};

}  // namespace game
