#pragma once
// Which version of a mesh to draw for a renderer, by the pixels its world bounds span on
// screen: the mesh itself when it is large, its coarser versions (eng::Mesh::coarser) as it
// gets smaller. A character across the field then costs a few hundred triangles instead of
// thousands, while the outline of a round part stays within about half a pixel of the full
// mesh's (the versions of the built-in shapes have half and a third of the segments).

#include <cstddef>
#include <memory>

#include "platform/render/mesh.h"

namespace frontend {

// Spans (the bounds' diagonal on screen, pixels) below which the first and the second coarser
// version are drawn.
inline constexpr float kCoarseBelowPixels[] = {48.0f, 16.0f};

// The pixels spanned on screen by a box of `diagonal` world units whose centre lies `distance`
// in front of a perspective view of vertical scale `focal` (projection[1][1]) drawn
// `viewport_height` pixels high. Unbounded for a box at or behind the eye.
float screen_span(float diagonal, float distance, float focal, int viewport_height);

// 0 for the mesh itself, k for its k-th coarser version; never above `coarser_count`.
size_t detail_level(float span_pixels, size_t coarser_count);

// The version of `mesh` (not null) to draw at that span.
const std::shared_ptr<eng::Mesh>& mesh_for_span(const std::shared_ptr<eng::Mesh>& mesh, float span_pixels);

}  // namespace frontend
