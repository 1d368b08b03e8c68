/*
 * Moves a pointer image by rewriting its layout each frame while the animator beside it is in one
 * of two states. on_frame turns the game clock into a phase, asks the matching static offset
 * function for a displacement and adds it to that pose's base position. No progress is stored
 * between frames, so the motion follows from the clock and the fields alone.
 */
#include "game/shooter/pointing_hand.h"

#include <cmath>

#include "platform/animation/state_animator.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"

namespace game {

ENG_DESCRIBE(PointingHand, b) {
  b.field(ENG_NAME(swipe_at))
      .field(ENG_NAME(swipe_anchor))
      .field(ENG_NAME(pan_at))
      .field(ENG_NAME(pan_anchor))
      .field(ENG_NAME(sweep))
      .field(ENG_NAME(period));
}

glm::vec2 PointingHand::swipe_offset(float phase, float sweep) {
  // Up and to the right from the centre, then back: a thumb pushing the stick forward.
  const float t = std::sin(phase * 6.2831853f);
  // With sweep 70, phase 0.25 gives (28, 70) and phase 0.75 gives (-28, -70).
  return glm::vec2(0.4f, 1.0f) * (t * sweep);
}

glm::vec2 PointingHand::pan_offset(float phase, float sweep) {
  const float t = std::sin(phase * 6.2831853f);
  return glm::vec2(t * sweep * 1.6f, 0.0f);
}

void PointingHand::on_frame() {
  auto* animator = object().get<eng::StateAnimator>();
  auto* layout = object().get<eng::RectLayout>();
  auto* image = object().get<eng::ImageWidget>();
  if (!animator || !layout) return;
  const std::string state = animator->current_state();
  const bool swipe = state == "swipe";
  const bool pan = state == "pan";
  // Set before the early return below, so that leaving both poses also switches the image off.
  if (image) image->set_enabled(swipe || pan);
  if (!swipe && !pan) return;
  // A period of zero or less would spoil the division, so the hand then rests at the centre. With
  // period 1.2, time 3.0 leaves 0.6, which is phase 0.5.
  const float phase = period > 0.0f ? static_cast<float>(std::fmod(engine().time().time(), period) / period) : 0.0f;
  glm::vec2 anchor = swipe ? swipe_anchor : pan_anchor;
  glm::vec2 position = swipe ? swipe_at + swipe_offset(phase, sweep) : pan_at + pan_offset(phase, sweep);
  // For a left-handed player the stick and the look area have swapped sides: so does the hand.
  const auto* controls = engine().service<eng::VirtualControls>();
  if (controls && controls->control_layout().left_handed) {
    anchor.x = 1.0f - anchor.x;
    // Negated after the offset was added, so the sweep is mirrored along with its base: anchor 1
    // with x -320 becomes anchor 0 with x 320.
    position.x = -position.x;
  }
  layout->anchor_min = anchor;
  layout->anchor_max = anchor;
  layout->position = position;
}

}  // namespace game
