/*
 * Estimates how many pixels a box spans on screen, then walks the thresholds to pick one of the
 * mesh's versions.
 */
#include "frontend/mesh_detail.h"

#include <limits>

namespace frontend {

float screen_span(float diagonal, float distance, float focal, int viewport_height) {
  if (!(distance > 0.0f)) return std::numeric_limits<float>::infinity();
  return diagonal * focal * 0.5f * static_cast<float>(viewport_height) / distance;
}

size_t detail_level(float span_pixels, size_t coarser_count) {
  // A span of 10 passes both thresholds and gives 2, but stops at 1 when there is one coarser
  // version.
  size_t level = 0;
  for (float below : kCoarseBelowPixels)
    if (span_pixels < below && level < coarser_count) ++level;
  return level;
}

const std::shared_ptr<eng::Mesh>& mesh_for_span(const std::shared_ptr<eng::Mesh>& mesh, float span_pixels) {
  const size_t level = detail_level(span_pixels, mesh->coarser().size());
  return level == 0 ? mesh : mesh->coarser()[level - 1];
}

}  // namespace frontend
