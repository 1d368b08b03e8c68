#pragma once
// The adverts of the simulated networks as the player meets them on screen: the visible
// banners at the top corners, a full-screen interstitial or cross-promotion with a close
// button, and a video advert that counts down five seconds (then it has been watched) and can
// be skipped. Layout and clicks only; advert_painter.h draws the boxes.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ad_services/simulated_ads.h"
#include "platform/ui/rect_layout.h"

namespace frontend {

// Where the frame-rate line (--show-fps) may be written: a strip along the left edge just
// under the top-left banner's place, clear of the match's read-outs and the touch controls.
eng::UiRect fps_readout_box(glm::vec2 screen);

class AdvertScreen {
 public:
  // Seconds of real time a video advert runs before it counts as watched.
  static constexpr float kVideoSeconds = 5.0f;
  // Side of a close or skip button and its distance from the screen edges, in reference
  // pixels (scaled like the UI: min(width / 1280, height / 720) screen pixels each).
  static constexpr float kButtonSize = 56.0f;
  static constexpr float kButtonMargin = 20.0f;

  enum class Kind { Banner, Interstitial, CrossPromotion, Video };

  // One advert on screen; rectangles in screen pixels, origin lower-left.
  struct Box {
    Kind kind = Kind::Banner;
    eng::UiRect rect;
    std::string title;                  // what kind of advert this is
    std::string detail;                 // the ad unit or placement
    std::optional<eng::UiRect> button;  // close (interstitial, cross-promotion) or skip (video)
    std::string button_label;
    float seconds_left = 0;  // videos: the countdown
  };

  // Follows the advert services of a launch (nullptr: none). With `present_videos` the
  // screen becomes the services' video presenter: videos wait for the countdown or the skip
  // button instead of ending by themselves.
  void attach(eng::SimulatedAds* ads, bool present_videos);
  eng::SimulatedAds* ads() const { return ads_; }

  // Moves the video countdown on by `real_seconds`; a video that reaches the end finishes
  // with "Finished", one that could not be shown (none was ready) with "Failed".
  void update(float real_seconds);

  // Every advert on screen at a screen of `screen` pixels, back to front.
  std::vector<Box> boxes(glm::vec2 screen) const;

  // A press at `point` (pixels, origin lower-left): true when an advert on screen took it,
  // so the game must not see it. A press on a close button closes that advert; on the skip
  // button it ends the video with "Skipped".
  bool press(glm::vec2 point, glm::vec2 screen);
  // The centre of the close button of the full-screen advert on top (an interstitial or a
  // cross-promotion), where a person taps to close it; none while a video is on top.
  std::optional<glm::vec2> close_button(glm::vec2 screen) const;
  // The back key: closes the interstitial or cross-promotion on top; true when it was taken
  // (also while a video plays, which the back key does not end).
  bool back();

  // Whether a full-screen advert (interstitial, cross-promotion or video) is up.
  bool full_screen() const;

 private:
  bool showing_video() const;
  eng::SimulatedAds* ads_ = nullptr;
  bool presenting_ = false;
  float video_elapsed_ = 0;
};

}  // namespace frontend
