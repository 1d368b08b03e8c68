/*
 * Turns a combined clip matrix into six inward-facing planes and rejects a point or box as soon as
 * it lies wholly behind one of them.
 */
#include "platform/render/frustum.h"

namespace eng {

Frustum Frustum::from_matrix(const glm::mat4& m) {
  // Row i of the matrix (glm stores columns).
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Clip space keeps -w <= x, y, z <= w, so a plane is the w row plus or minus one axis row. The
  // order must match Side.
  const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    const glm::vec3 n(raw[i]);
    const float len = glm::length(n);
    f.planes_[i].normal = len > 0 ? n / len : n;
    f.planes_[i].distance = len > 0 ? raw[i].w / len : raw[i].w;
  }
  return f;
}

bool Frustum::contains(glm::vec3 point) const {
  for (const FrustumPlane& p : planes_)
    if (p.signed_distance(point) < 0) return false;
  return true;
}

bool Frustum::intersects(const BoundingBox& box) const {
  for (const FrustumPlane& p : planes_) {
    // The corner furthest along the plane's normal.
    const glm::vec3 far_corner(p.normal.x >= 0 ? box.max.x : box.min.x, p.normal.y >= 0 ? box.max.y : box.min.y,
                               p.normal.z >= 0 ? box.max.z : box.min.z);
    if (p.signed_distance(far_corner) < 0) return false;
  }
  return true;
}

}  // namespace eng
