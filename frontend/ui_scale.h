#pragma once
// How large a UI object's reference pixels are on the real screen: the canvas scale rule
// (canvas.h) times the local scales of the object and every ancestor below the canvas. Text
// sizes are given in reference pixels and drawn at this scale.

#include <glm/glm.hpp>

#include "platform/engine/object.h"

namespace frontend {

// Screen pixels per reference pixel for what `object` draws (its own scale included), on a
// screen of `screen` pixels; the vertical measure, as text is sized by its height. 1 for an
// object with no canvas above it.
float ui_pixel_scale(const eng::Object& object, glm::vec2 screen);

}  // namespace frontend
