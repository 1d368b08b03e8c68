/*
 * Polls the player's hit points and redraws the text and bar only when they or the screen width
 * differ from the last drawing. In both start and frame the hook is asked first, and a true answer
 * skips the kit's own work.
 */
#include "platform/shooter_kit/health_readout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/text_widget.h"

namespace eng {

ENG_DESCRIBE(HealthReadout, b) {
  b.field(ENG_NAME(player))
      .field(ENG_NAME(text))
      .field(ENG_NAME(bar))
      .field(ENG_NAME(show_negative))
      .field(ENG_NAME(shown_health))
      .field(ENG_NAME(shown_width));
}

float HealthReadout::health() const {
  const ShooterPlayer* p = player.get();
  return p ? p->hit_points : 0.0f;
}

int32_t HealthReadout::screen_width() const {
  const Input* input = engine().service<Input>();
  return input ? input->screen_width() : Input::kDefaultScreenWidth;
}

void HealthReadout::on_start() {
  if (shooter_hooks(engine()).health_started(*this)) return;
  if (!player) player.reset(find_player(engine()));
}

void HealthReadout::on_frame() {
  if (shooter_hooks(engine()).health_frame(*this)) return;
  const float hp = health();
  const int32_t width = screen_width();
  // shown_health starts as NaN, which equals nothing, so the first pass gets through even at 0 hit
  // points.
  if (hp == shown_health && width == shown_width) return;
  shown_health = hp;
  shown_width = width;
  const float shown = hp < 0.0f && !show_negative ? 0.0f : hp;
  if (TextWidget* t = text.get()) t->text = std::to_string(static_cast<long>(std::lround(shown)));
  if (ImageWidget* b = bar.get()) {
    const ShooterPlayer* p = player.get();
    // Without a player or a positive maximum, 100 counts as full. With 30 of 120 hit points the
    // bar fills to 0.25; the clamp holds negative health at 0 and health above the maximum at 1.
    const float full = p && p->max_hit_points > 0.0f ? p->max_hit_points : 100.0f;
    b->set_fill_amount(std::clamp(shown / full, 0.0f, 1.0f));
  }
}

}  // namespace eng
