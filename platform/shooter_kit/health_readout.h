#pragma once
// The player's health on the heads-up display. ShooterHooks::health_started and health_frame
// may replace its start and frame work; the kit's own: at start it finds the player when none
// is set, and each frame in which the hit points (or the screen width) changed since it last
// drew, it writes them as a whole number into `text` and fills `bar` to hit points / maximum
// (each optional). Negative hit points show as 0 unless `show_negative` is set.
// `shown_health` and `shown_width` are what it last drew (NaN and 0 before the first time).

#include <limits>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class ImageWidget;
class ShooterPlayer;
class TextWidget;

class HealthReadout : public Behaviour {
  ENG_CLASS(HealthReadout, Behaviour)

 public:
  Ref<ShooterPlayer> player;
  Ref<TextWidget> text;
  Ref<ImageWidget> bar;
  bool show_negative = false;
  float shown_health = std::numeric_limits<float>::quiet_NaN();
  int32_t shown_width = 0;

  // The player's hit points now (0 without a player).
  float health() const;
  // The screen width in pixels now.
  int32_t screen_width() const;

  void on_start() override;
  void on_frame() override;
};

}  // namespace eng
