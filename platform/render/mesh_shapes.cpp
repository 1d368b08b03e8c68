#include "platform/render/mesh_shapes.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/engine/log.h"

namespace eng {

namespace {

float positive_or(float value, float fallback, const char* what) {
  if (value > 0 && std::isfinite(value)) return value;
  log_warning(std::string("mesh ") + what + " " + std::to_string(value) + " is not positive; using " +
              std::to_string(fallback));
  return fallback;
}

int at_least(int value, int least, int fallback, const char* what) {
  if (value >= least) return value;
  log_warning(std::string("mesh ") + what + " " + std::to_string(value) + " is below " + std::to_string(least) +
              "; using " + std::to_string(fallback));
  return fallback;
}

struct Arrays {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> indices;

  std::shared_ptr<Mesh> finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->set_positions(std::move(positions));
    mesh->set_normals(std::move(normals));
    mesh->set_uv(std::move(uv));
    mesh->set_indices(std::move(indices));
    return mesh;
  }
};

// One ring of a surface of revolution about +y: polar angle `theta` from +y (0 at the top
// pole, pi at the bottom), lifted by `lift` along y, with texture coordinate v.
struct Ring {
  float theta;
  float lift;
  float v;
};

// Rings from top to bottom, each cut into `segments` (with a seam vertex repeated so u reaches
// 1). The first and last rings must be the poles; their degenerate triangles are left out.
void revolve(Arrays& a, const std::vector<Ring>& rings, float radius, int segments) {
  const auto base = static_cast<uint32_t>(a.positions.size());
  const auto row = static_cast<uint32_t>(segments + 1);
  for (const Ring& r : rings) {
    for (int j = 0; j <= segments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      // Poles sit exactly on the axis so that welded positions meet.
      const float s = (r.theta <= 0.0f || r.theta >= glm::pi<float>()) ? 0.0f : std::sin(r.theta);
      const glm::vec3 n(s * std::cos(phi), std::cos(r.theta), s * std::sin(phi));
      a.positions.push_back(n * radius + glm::vec3(0.0f, r.lift, 0.0f));
      a.normals.push_back(n);
      a.uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments), r.v);
    }
  }
  const auto last = static_cast<uint32_t>(rings.size() - 1);
  for (uint32_t i = 0; i < last; ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // a-b runs around the ring (increasing phi), a-d down to the next ring; cross(b-a, d-a)
      // points outward.
      const uint32_t a0 = base + i * row + j, b = a0 + 1, d = a0 + row, c = d + 1;
      if (i != 0) a.indices.insert(a.indices.end(), {a0, b, d});
      if (i + 1 != last) a.indices.insert(a.indices.end(), {b, c, d});
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> make_box_mesh(glm::vec3 size) {
  for (int i = 0; i < 3; ++i) size[i] = positive_or(size[i], 1.0f, "box size");
  Arrays a;
  struct Face {
    glm::vec3 normal, up;
  };
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
                        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
  for (const Face& f : faces) {
    // right × up = normal, so (0,0)-(1,0)-(1,1) faces outward.
    const glm::vec3 right = glm::cross(f.up, f.normal);
    const auto first = static_cast<uint32_t>(a.positions.size());
    const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& st : corners) {
      const glm::vec3 p = 0.5f * f.normal + (st.x - 0.5f) * right + (st.y - 0.5f) * f.up;
      a.positions.push_back(p * size);
      a.normals.push_back(f.normal);
      a.uv.push_back(st);
    }
    a.indices.insert(a.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  return a.finish();
}

std::shared_ptr<Mesh> make_sphere_mesh(float radius, int segments, int rings) {
  radius = positive_or(radius, 0.5f, "sphere radius");
  segments = at_least(segments, 3, 24, "sphere segments");
  rings = at_least(rings, 2, 16, "sphere rings");
  std::vector<Ring> list;
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    list.push_back({t * glm::pi<float>(), 0.0f, 1.0f - t});
  }
  Arrays a;
  revolve(a, list, radius, segments);
  return a.finish();
}

std::shared_ptr<Mesh> make_capsule_mesh(float radius, float height, int segments, int cap_rings) {
  radius = positive_or(radius, 0.5f, "capsule radius");
  height = positive_or(height, 2.0f, "capsule height");
  segments = at_least(segments, 3, 24, "capsule segments");
  cap_rings = at_least(cap_rings, 1, 8, "capsule cap rings");
  // The straight middle part; kept above zero so the two equator rings never coincide.
  const float middle = std::max(height - 2.0f * radius, radius * 1e-3f);
  const float half = middle * 0.5f;
  const float arc = glm::half_pi<float>() * radius;
  const float total = 2.0f * arc + middle;
  std::vector<Ring> list;
  for (int i = 0; i <= cap_rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(cap_rings);
    list.push_back({t * glm::half_pi<float>(), half, 1.0f - t * arc / total});
  }
  for (int i = 0; i <= cap_rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(cap_rings);
    list.push_back({glm::half_pi<float>() * (1.0f + t), -half, (1.0f - t) * arc / total});
  }
  Arrays a;
  revolve(a, list, radius, segments);
  return a.finish();
}

std::shared_ptr<Mesh> make_plane_mesh(float size, int divisions) {
  size = positive_or(size, 10.0f, "plane size");
  divisions = at_least(divisions, 1, 10, "plane divisions");
  Arrays a;
  const auto row = static_cast<uint32_t>(divisions + 1);
  for (int i = 0; i <= divisions; ++i) {    // along x
    for (int j = 0; j <= divisions; ++j) {  // along z
      const glm::vec2 st(static_cast<float>(i) / static_cast<float>(divisions),
                         static_cast<float>(j) / static_cast<float>(divisions));
      a.positions.emplace_back((st.x - 0.5f) * size, 0.0f, (st.y - 0.5f) * size);
      a.normals.emplace_back(0.0f, 1.0f, 0.0f);
      a.uv.push_back(st);
    }
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(divisions); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(divisions); ++j) {
      // a-b along +z, a-d along +x: cross(+z, +x) = +y.
      const uint32_t a0 = i * row + j, b = a0 + 1, d = a0 + row, c = d + 1;
      a.indices.insert(a.indices.end(), {a0, b, d, b, c, d});
    }
  }
  return a.finish();
}

}  // namespace eng
