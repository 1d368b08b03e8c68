#pragma once
// An axis-aligned box in world units: the local bounds of a mesh and the world bounds of a
// renderer, as the camera visibility test uses them.

#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct BoundingBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  bool contains(glm::vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }

  // The smallest box holding every point; a zero-size box at the origin when there are none.
  static BoundingBox around(const std::vector<glm::vec3>& points);
  // The smallest axis-aligned box holding this box's eight corners moved by `m`.
  BoundingBox transformed(const glm::mat4& m) const;
};

}  // namespace eng
