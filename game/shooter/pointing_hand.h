#pragma once
// The tutorial's pointing hand ("pImage"): the animation behind its animator's two poses.
// While "swipePointing" selects the state "swipe" the hand sweeps across the stick, as a thumb
// pushing it; while "panPointing" selects "pan" it drags sideways over the look area; in any
// other state it is hidden. Positions are reference pixels from the anchor (`*_anchor`, 0..1
// of the canvas), mirrored left to right for left-handed controls; one sweep takes `period`
// game seconds.

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"

namespace game {

class PointingHand : public eng::Behaviour {
  ENG_CLASS(PointingHand, eng::Behaviour)

 public:
  glm::vec2 swipe_at{190.0f, 200.0f};
  glm::vec2 swipe_anchor{0.0f, 0.0f};
  glm::vec2 pan_at{-320.0f, 380.0f};
  glm::vec2 pan_anchor{1.0f, 0.0f};
  float sweep = 70.0f;  // reference pixels from the centre of a sweep to its end
  float period = 1.2f;  // seconds

  // Where the hand is `phase` (0..1) through a sweep, from the centre of its pose.
  static glm::vec2 swipe_offset(float phase, float sweep);
  static glm::vec2 pan_offset(float phase, float sweep);

  void on_frame() override;
};

}  // namespace game
