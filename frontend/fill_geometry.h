#pragma once
// The part of a UI image that its fill amount leaves visible, as triangles: the whole
// rectangle, a strip from the left or lower edge, or a pie clockwise from the top around the
// centre. Texture coordinates follow the visible part, so the picture is cut, not squeezed.

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"

namespace frontend {

struct FillVertex {
  glm::vec2 position;  // screen pixels
  glm::vec2 uv;        // texture coordinates, (0, 0) the lower-left corner
};

// Three vertices per triangle. An amount of 0 (or less) gives no triangles; 1 (or more) the
// whole rectangle for every method.
std::vector<FillVertex> fill_triangles(const eng::UiRect& rect, eng::FillMethod method, float amount);

}  // namespace frontend
