#pragma once
// The arena screen's rewarded video and the menu's opening panel: when the menu scene starts
// it opens on the arena selection instead of the main menu if the match asked for it
// (dogSelection); every frame it shows the coin balance and offers the video button only
// while a video is ready; a finished video unlocks the arena on show.

#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/ad_network.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"

namespace game {

class SliderController : public eng::Behaviour {
  ENG_CLASS(SliderController, eng::Behaviour)

 public:
  // Open the menu scene on the arena selection (false at launch, never saved).
  static bool dogSelection;

  // Set on the scene object unless noted.
  std::vector<eng::Ref<eng::Object>> mySlider;  // not used
  eng::Ref<eng::Object> gos_Menu;
  eng::Ref<eng::Object> gos_DogSelection;
  eng::Ref<eng::Object> gos_watchVideo;
  eng::Ref<eng::Object> gos_Cong;
  eng::Ref<eng::Object> gos_buyFailPanel;
  eng::Ref<eng::Object> gos_VideoNotAvaiable;
  eng::Ref<eng::ButtonWidget> gos_Video;  // its object is shown exactly while a video is ready
  eng::Ref<eng::TextWidget> totalScore;   // the coin balance, followed by one space
  std::string zoneId = "rewardedVideo";   // the placement shown; empty: the default one
  int32_t cashAdded = 0;                  // the last offer's parsed amount; pays nothing here

  static constexpr float kNoVideoNoticeSeconds = 2.0f;

  void on_start() override;
  void on_frame() override;

  void VideoDialogue();
  // The arena screen's rewarded video; `bonusPoints` must be a whole number (one warning line
  // and nothing else otherwise) and pays nothing.
  void WatchVideo(const std::string& bonusPoints);
  void CloseDialogue();
  void Congratulaion();
  void VideoNotShow();
  // Finished unlocks the arena on show; Skipped and Failed pay nothing.
  void HandleShowResult(ads::ShowResult result);

 private:
  eng::Routine show_when_ready(std::string placement, ads::ShowOptions options);
};

}  // namespace game
