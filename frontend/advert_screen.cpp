/*
 * Works out which simulated adverts are on screen and turns presses, the back key and passing time
 * into calls that close or finish them. boxes() builds its list afresh from the services, and
 * press and close_button use the same list, so what is drawn and what can be hit agree. The
 * screen's own state is the services pointer, the presenter flag and the video timer, which update
 * moves on. Until attach is given services there are no boxes and no press is taken.
 */
#include "frontend/advert_screen.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace frontend {

namespace {

// The painter scales its texts by the same formula; if the two differed, words would no longer fit
// their boxes.
float ui_scale(glm::vec2 screen) {
  return std::min(screen.x / static_cast<float>(eng::Canvas::kDefaultReferenceWidth),
                  screen.y / static_cast<float>(eng::Canvas::kDefaultReferenceHeight));
}

eng::UiRect whole(glm::vec2 screen) { return eng::UiRect{glm::vec2(0.0f), screen}; }

// The button square in the top-right (close) or bottom-right (skip) corner.
eng::UiRect corner_button(glm::vec2 screen, bool top) {
  // At 1280x720 the close button spans 1204..1260 across and 644..700 up, and the skip button
  // 1120..1260 across and 20..76 up.
  const float s = ui_scale(screen);
  const float side = AdvertScreen::kButtonSize * s, margin = AdvertScreen::kButtonMargin * s;
  const float x1 = screen.x - margin;
  const float y0 = top ? screen.y - margin - side : margin;
  if (top) return eng::UiRect{{x1 - side, y0}, {x1, y0 + side}};
  // The skip button is wider: it carries a word.
  return eng::UiRect{{x1 - side * 2.5f, y0}, {x1, y0 + side}};
}

}  // namespace

eng::UiRect fps_readout_box(glm::vec2 screen) {
  const float s = ui_scale(screen);
  // Below a 50-pixel banner, with a gap of 6.
  const float top = screen.y - 56.0f * s;
  // At 1280x720 this is 8..300 across and 634..664 up.
  return eng::UiRect{{8.0f * s, top - 30.0f * s}, {300.0f * s, top}};
}

void AdvertScreen::attach(eng::SimulatedAds* ads, bool present_videos) {
  ads_ = ads;
  presenting_ = ads && present_videos;
  video_elapsed_ = 0;
  // The videos are shown by this screen; nothing needs doing when one starts, the countdown
  // picks it up.
  if (presenting_) ads_->set_video_presenter([](const eng::SimVideoShow&) {});
}

// When this screen is not the presenter, videos end by themselves, so they get no box and no
// countdown here.
bool AdvertScreen::showing_video() const { return presenting_ && ads_ && !ads_->videos_playing().empty(); }

void AdvertScreen::update(float real_seconds) {
  // Clearing the timer whenever no video plays lets the next one start from zero, even if the last
  // was ended elsewhere.
  if (!showing_video()) {
    video_elapsed_ = 0;
    return;
  }
  // A video that could not be shown ends at the first update, without a countdown.
  if (ads_->videos_playing().front().fails) {
    video_elapsed_ = 0;
    static_cast<void>(ads_->finish_video("Failed"));  // one plays: just looked at
    return;
  }
  // A negative time step counts as none, so the countdown cannot run backwards.
  video_elapsed_ += std::max(real_seconds, 0.0f);
  if (video_elapsed_ >= kVideoSeconds) {
    // A further video may be next in the list; without this reset it would end at once.
    video_elapsed_ = 0;
    static_cast<void>(ads_->finish_video("Finished"));  // one plays (this screen shows it)
  }
}

std::vector<AdvertScreen::Box> AdvertScreen::boxes(glm::vec2 screen) const {
  std::vector<Box> out;
  if (!ads_) return out;
  const float s = ui_scale(screen);
  for (const auto& banner : ads_->visible_banners()) {
    const glm::vec2 size = glm::vec2(static_cast<float>(banner->width), static_cast<float>(banner->height)) * s;
    // Any corner other than TopLeft is placed at the right edge. A 320x50 banner at 1920x1080 is
    // scaled by 1.5 to 480x75 and there spans 1440..1920 across and 1005..1080 up.
    const float x0 = banner->corner == eng::BannerCorner::TopLeft ? 0.0f : screen.x - size.x;
    Box b;
    b.kind = Kind::Banner;
    b.rect = eng::UiRect{{x0, screen.y - size.y}, {x0 + size.x, screen.y}};
    b.title = "Banner advert " + std::to_string(banner->width) + "x" + std::to_string(banner->height);
    b.detail = banner->unit;
    out.push_back(std::move(b));
  }
  // The order from here on is the stacking order: interstitial, cross-promotion, then video.
  // press, close_button and back all depend on it.
  if (const auto inter = ads_->interstitial_on_screen())
    out.push_back(Box{Kind::Interstitial, whole(screen), "Interstitial advert", inter->unit,
                      corner_button(screen, true), "X", 0.0f});
  if (ads_->crosspromo_on_screen())
    out.push_back(Box{Kind::CrossPromotion, whole(screen), "Cross-promotion advert", "Another game of ours",
                      corner_button(screen, true), "X", 0.0f});
  if (showing_video()) {
    const eng::SimVideoShow& show = ads_->videos_playing().front();
    Box b;
    b.kind = Kind::Video;
    b.rect = whole(screen);
    b.title = "Video advert";
    b.detail = show.placement.empty() ? "default placement" : "placement " + show.placement;
    b.button = corner_button(screen, false);
    b.button_label = "Skip";
    b.seconds_left = std::max(kVideoSeconds - video_elapsed_, 0.0f);
    out.push_back(std::move(b));
  }
  return out;
}

bool AdvertScreen::press(glm::vec2 point, glm::vec2 screen) {
  // The list is a snapshot, so closing an advert below does not disturb the loop.
  const std::vector<Box> on_screen = boxes(screen);
  // Walked from the top box down: the first box under the point takes the press, and those beneath
  // it never see it.
  for (auto it = on_screen.rbegin(); it != on_screen.rend(); ++it) {
    if (!it->rect.contains(point)) continue;
    if (it->button && it->button->contains(point)) {
      // Each box is drawn from the advert on screen, so the one pressed is there to close.
      switch (it->kind) {
        case Kind::Interstitial:
          static_cast<void>(ads_->close_interstitial());
          break;
        case Kind::CrossPromotion:
          static_cast<void>(ads_->close_crosspromo());
          break;
        case Kind::Video:
          // The timer starts over for a video that may follow the skipped one.
          video_elapsed_ = 0;
          static_cast<void>(ads_->finish_video("Skipped"));
          break;
        case Kind::Banner:
          break;
      }
    }
    // A press beside the button is taken too, so it does not reach the game through the advert.
    return true;
  }
  return false;
}

std::optional<glm::vec2> AdvertScreen::close_button(glm::vec2 screen) const {
  const std::vector<Box> on_screen = boxes(screen);
  if (on_screen.empty()) return std::nullopt;
  const Box& top = on_screen.back();
  // Only the last box counts; a banner or a video there means there is nothing to close.
  if ((top.kind != Kind::Interstitial && top.kind != Kind::CrossPromotion) || !top.button) return std::nullopt;
  return top.button->center();
}

bool AdvertScreen::back() {
  if (!ads_) return false;
  // A video lies on top of everything, so the key is swallowed and the adverts under it stay open.
  if (showing_video()) return true;
  // The cross-promotion lies above the interstitial and goes first; one key press closes one
  // advert.
  if (ads_->crosspromo_on_screen()) {
    static_cast<void>(ads_->close_crosspromo());  // on screen: just asked
    return true;
  }
  return ads_->close_interstitial();
}

bool AdvertScreen::full_screen() const {
  return ads_ && (ads_->interstitial_on_screen() || ads_->crosspromo_on_screen() || showing_video());
}

}  // namespace frontend
