#pragma once
// How a decal reaches a mesh's texture. A decal is cast from a spot (a world position and
// rotation) along the spot's forward direction (+z). Its box is a square of `size` world units
// across, centred on that ray and turned with the spot (+x right, +y up as seen from the
// spot), reaching `size` / 2 in front of and behind the first surface the ray meets - or,
// when the ray passes through a gap (between an enemy's legs, say), the nearest surface
// inside the square. Every
// triangle that faces the spot and meets the box is rasterised in texture space: each texel
// whose centre lies in the triangle stands for one point of the surface, and where that point
// falls in the box decides the decal texel it takes. Points outside the box, and triangles
// turned away from the spot, are left alone, so paint lands once, where the ray meets the
// surface, and never on the far side or on geometry further along.
//
// Texture coordinates outside 0..1 wrap around the texture (as the renderer repeats them),
// so a triangle across a texture seam is painted on both edges.

#include <optional>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/color.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace eng::decal {

// Where a decal is cast from, and the side of its square (world units).
struct DecalSpot {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float size = 1.0f;
};

// One mesh placed in the world (object space to world space).
struct Surface {
  const Mesh* mesh = nullptr;
  glm::mat4 to_world{1.0f};
};

// How a material property maps mesh texture coordinates onto its texture: uv × scale + offset.
struct UvMapping {
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
};

// The distance (world units) along the spot's forward ray to the nearest point of a triangle
// of `surfaces` that faces the spot; nothing when the ray meets none.
std::optional<float> first_hit_distance(std::span<const Surface> surfaces, const DecalSpot& spot);

// The depth of the decal's box: the distance of the first surface along the spot's ray, else
// (the ray meets none) that of the nearest point of a triangle facing the spot within the
// spot's square, in front of the spot; nothing when no such triangle lies there.
std::optional<float> box_distance(std::span<const Surface> surfaces, const DecalSpot& spot);

// The decal's box: the spot, and the distance of the first surface along its ray.
struct DecalBox {
  DecalSpot spot;
  float distance = 0.0f;
};

// Whether some triangle of `surface` that faces the spot meets the box (a quick test, before
// any texture is touched).
bool reaches(const Surface& surface, const DecalBox& box);

// What a projection wrote: the texels changed and the rectangle around them.
struct Coverage {
  int texels = 0;
  PixelRect region;
};

// Blends the decal texel (sampled bilinearly, tinted by `tint`, RGBA 0..1) under every texel
// of `target` the box covers on `surface`, over what is there (straight alpha). Texels where
// the tinted decal is fully transparent are not touched. `target` is marked changed.
Coverage paint(Texture& target, const Surface& surface, UvMapping mapping, const DecalBox& box, const Texture& decal,
               glm::vec4 tint);

// The unpainted state of a texture: the original's pixels, or one colour everywhere (a blank
// texture the kit made), when `original` is null.
struct Unpainted {
  const Texture* original = nullptr;
  Rgba8 blank{255, 255, 255, 255};
};

// Moves every texel the box covers where the decal is not fully transparent back towards its
// unpainted value by `strength` (0..1): all the way, exactly, at 1. `unpainted.original`, when
// set, has the target's size.
Coverage restore(Texture& target, const Surface& surface, UvMapping mapping, const DecalBox& box, const Texture& decal,
                 const Unpainted& unpainted, float strength);

}  // namespace eng::decal
