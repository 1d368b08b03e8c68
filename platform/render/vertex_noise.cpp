/*
 * Gives an object's mesh renderer a recoloured clone of its mesh. on_create checks the renderer,
 * mesh and coordinate count, then passes the clone's coordinates to vertex_noise_colors. That sums
 * two octaves of value_noise, each blending four hashed lattice corners.
 */
#include "platform/render/vertex_noise.h"

#include <cmath>

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/render/renderer.h"

namespace eng {

ENG_DESCRIBE(VertexNoise, b) {
  b.field(ENG_NAME(dark));
  b.field(ENG_NAME(light));
  b.field(ENG_NAME(cells));
  b.field(ENG_NAME(seed));
}

namespace {

// A value in [0, 1] for each lattice point, the same on every machine.
float lattice(int32_t x, int32_t y, int32_t seed) {
  // Unsigned arithmetic wraps on overflow, so negative coordinates and large products stay well
  // defined.
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               static_cast<uint32_t>(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smoothly blended lattice values at `p` (lattice units).
float value_noise(glm::vec2 p, int32_t seed) {
  // Floor, unlike truncation, keeps t from going negative below zero: -0.25 lies in cell -1 with t
  // 0.75.
  const glm::vec2 f = glm::floor(p);
  const auto x = static_cast<int32_t>(f.x), y = static_cast<int32_t>(f.y);
  glm::vec2 t = p - f;
  // Flattens the slope at both cell edges so neighbouring cells join without a crease; 0.25
  // becomes 0.15625.
  t = t * t * (3.0f - 2.0f * t);
  const float a = lattice(x, y, seed), b = lattice(x + 1, y, seed), c = lattice(x, y + 1, seed),
              d = lattice(x + 1, y + 1, seed);
  return glm::mix(glm::mix(a, b, t.x), glm::mix(c, d, t.x), t.y);
}

}  // namespace

std::vector<glm::vec4> vertex_noise_colors(const std::vector<glm::vec2>& uv, glm::vec4 dark, glm::vec4 light,
                                           glm::vec2 cells, int32_t seed) {
  std::vector<glm::vec4> colors;
  colors.reserve(uv.size());
  for (const glm::vec2& at : uv) {
    const glm::vec2 p = at * cells;
    // The weights sum to 1, so n keeps the lattice's range; 48 cells become 12 in the coarse
    // octave.
    const float n = 0.65f * value_noise(p, seed) + 0.35f * value_noise(p * 0.25f, seed + 1);
    colors.push_back(glm::mix(dark, light, glm::clamp(n, 0.0f, 1.0f)));
  }
  return colors;
}

void VertexNoise::on_create() {
  auto* renderer = object().get<MeshRenderer>();
  if (!renderer || !renderer->mesh) {
    log_warning("VertexNoise on \"" + object().name() + "\": no mesh renderer with a mesh to colour");
    return;
  }
  if (renderer->mesh->uv().size() != renderer->mesh->vertex_count()) {
    log_warning("VertexNoise on \"" + object().name() + "\": the mesh has no texture coordinates");
    return;
  }
  // Other renderers may hold the same mesh, so the colours go into a clone.
  std::shared_ptr<Mesh> coloured = renderer->mesh->clone();
  coloured->set_colors(vertex_noise_colors(coloured->uv(), dark, light, cells, seed));
  renderer->mesh = std::move(coloured);
}

}  // namespace eng
