#pragma once
// The main menu of the menu scene: prepares the advert services when the menu starts, sets
// the default paint colour, routes "Play" to the shop (or, on a first run, through the
// loading panel to the tutorial), opens the store and privacy pages, quits, and pays coins
// for rewarded videos watched from the menu and the shop. It keeps the time scale at 1 and
// answers the D key (delete every saved key) on every frame the menu scene runs, when the
// testing keys are on (eng::Application::developer_keys).

#include <cstdint>
#include <string>

#include "game/ads/ad_network.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class MainMenu_Script : public eng::Behaviour {
  ENG_CLASS(MainMenu_Script, eng::Behaviour)

 public:
  // Starts of the main menu since the application was launched (reset at each launch).
  static int32_t counter;

  // Panels, set on the scene object.
  eng::Ref<eng::Object> Menu;
  eng::Ref<eng::Object> BIKESelection;  // the arena selection; not used here
  eng::Ref<eng::Object> loading;
  eng::Ref<eng::Object> AttachmentSystem;
  eng::Ref<eng::Object> gos_Cong;
  eng::Ref<eng::Object> WeaponCaches;
  eng::Ref<eng::Object> gos_VideoNotAvaiable;
  // Placement name; the rewarded video shows "rewardedVideo" directly and does not read it.
  std::string zoneId = "rewardedVideo";
  // Coins paid if the current rewarded video finishes.
  int32_t cashAdded = 0;

  void on_start() override;
  void on_frame() override;

  // Every main-menu button calls this with its own name ("Play", "Attachments", "Back",
  // "Rate", "More", "privacy", "Exit"); any other name does nothing.
  void BtnController(const std::string& button);
  // A rewarded-video offer with its coin amount as decimal text. Text that is not a whole
  // number stops it with one warning line: no advert, cashAdded unchanged.
  void WatchVideo(const std::string& bonusPoints);
  // The video service's result: Finished pays cashAdded; Failed and Skipped pay nothing.
  void HandleShowResult(ads::ShowResult result);
  // Hides the congratulation; in the shop, also closes the shop's message pop-up when open.
  void CloseDialogue();
  void Congratulaion();
  // Run 1 second after the menu's even-numbered starts: the cross-promotion interstitial.
  void CrossPromoAds();
  // Run 2 seconds after a video could not be offered: hides the notice again.
  void VideoNotShow();
};

}  // namespace game
