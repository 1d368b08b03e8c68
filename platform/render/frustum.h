#pragma once
// A view frustum: the six planes bounding what a camera sees, worked out from its combined
// projection and view matrix, and the tests of a point or a box against it.

#include <array>

#include <glm/glm.hpp>

#include "platform/render/bounding_box.h"

namespace eng {

// The points p with dot(normal, p) + distance >= 0 are on the inner side. `normal` is of
// unit length, so the left side is the signed distance in world units.
struct FrustumPlane {
  glm::vec3 normal{0.0f, 0.0f, 1.0f};
  float distance = 0.0f;
  float signed_distance(glm::vec3 p) const { return glm::dot(normal, p) + distance; }
};

class Frustum {
 public:
  enum Side { kLeft, kRight, kBottom, kTop, kNear, kFar };

  // The planes of an OpenGL-style clip matrix (clip z from -w to w) times a view matrix.
  static Frustum from_matrix(const glm::mat4& projection_view);

  const std::array<FrustumPlane, 6>& planes() const { return planes_; }
  bool contains(glm::vec3 point) const;
  // True unless the box lies wholly outside one of the planes. A box just beyond a corner of
  // the frustum may still pass, as in every plane-by-plane test; one inside always does.
  bool intersects(const BoundingBox& box) const;

 private:
  std::array<FrustumPlane, 6> planes_{};
};

}  // namespace eng
