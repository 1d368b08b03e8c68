#pragma once
// The arena selection screen of the menu: browse the arena models one at a time with
// wrap-around, see each arena's name, buy a locked arena with coins (after a confirmation
// pop-up), and go on to the paint colour panel or the level selection. The arena on show is
// the process-wide BIKEIndex, which the loader, the level selection and the match read.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace game {

class PlayerSelection_Script : public eng::Behaviour {
  ENG_CLASS(PlayerSelection_Script, eng::Behaviour)

 public:
  // The arena on show, 0 based (0 at launch, kept across scene loads).
  static int32_t BIKEIndex;
  // The label of the chosen arena's level set, kept up to date every frame.
  static std::string loadedLevelName;

  // Set on the scene object unless noted.
  eng::Ref<eng::Object> buyButton;
  eng::Ref<eng::Object> playButton;
  eng::Ref<eng::Object> dogSelection;  // the screen's own panel; set to it whenever enabled
  eng::Ref<eng::Object> buyPopUpSuccess;
  eng::Ref<eng::Object> buyPopUpFailed;
  eng::Ref<eng::Object> colorSelection;
  eng::Ref<eng::Object> levelSelection;
  eng::Ref<eng::Object> menuObj;
  std::vector<eng::Ref<eng::Object>> BIKEMeshObjs;  // one model per arena that can be browsed
  eng::Ref<eng::TextWidget> BIKEPriceDisplayText;
  eng::Ref<eng::TextWidget> headingText;
  eng::Ref<eng::Object> MyCamera;  // not used
  std::string animation_name;      // not used

  void on_enable() override;
  void on_start() override;
  void on_frame() override;

  // "Next", "Previous", "Buy", "buyBack", "Back", "PlayLevel", "Play"; any other name does
  // nothing.
  void BtnController(const std::string& btnName);
  void showNextBIKE();
  void showPreviousBIKE();
  // The name line, price line and buy/play controls of the arena on show.
  void showBIKEINFO();
  // The price test of the arena on show; opens the confirmation or the failure pop-up.
  void purchaseBIKEs();

 private:
  void show_only_model(int index);
};

}  // namespace game
