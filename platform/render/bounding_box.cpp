/*
 * Grows a minimum and maximum over a list of points or over a box's transformed corners.
 */
#include "platform/render/bounding_box.h"

namespace eng {

BoundingBox BoundingBox::around(const std::vector<glm::vec3>& points) {
  if (points.empty()) return {};
  // Starting from a default box would wrongly take in the origin.
  BoundingBox b{points.front(), points.front()};
  for (const glm::vec3& p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

BoundingBox BoundingBox::transformed(const glm::mat4& m) const {
  BoundingBox out;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 5 is binary 101, giving max x, min y, max z.
    const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
    if (i == 0) {
      out.min = out.max = p;
    } else {
      out.min = glm::min(out.min, p);
      out.max = glm::max(out.max, p);
    }
  }
  return out;
}

}  // namespace eng
