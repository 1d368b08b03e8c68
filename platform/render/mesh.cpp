/*
 * Stores a mesh's vertex arrays and triangle indices, and rejects input that would leave them
 * inconsistent. The positions fix the vertex count; the other arrays and the indices are checked
 * against it, so positions have to be written first. Every accepted write ends in changed(), which
 * raises the revision, marks the mesh dirty and drops its coarser versions; a rejected write
 * leaves the mesh as it was.
 */
#include "platform/render/mesh.h"

#include <string>

#include "platform/engine/log.h"

namespace eng {

template <class V>
bool Mesh::fits(const std::vector<V>& v, const char* what) const {
  // Empty is accepted on purpose: it is how a caller removes an optional array.
  if (v.empty() || v.size() == positions_.size()) return true;
  log_warning(std::string("mesh ") + what + ": " + std::to_string(v.size()) + " entries for " +
              std::to_string(positions_.size()) + " vertices; ignored");
  return false;
}

void Mesh::set_positions(std::vector<glm::vec3> positions) {
  // With an unchanged count the other arrays stay, so moving vertices keeps the old normals until
  // new ones are set.
  if (positions.size() != positions_.size()) {
    normals_.clear();
    colors_.clear();
    uv_.clear();
    indices_.clear();
  }
  positions_ = std::move(positions);
  bounds_ = BoundingBox::around(positions_);
  changed();
}

void Mesh::set_normals(std::vector<glm::vec3> normals) {
  if (!fits(normals, "normals")) return;
  normals_ = std::move(normals);
  changed();
}

void Mesh::set_uv(std::vector<glm::vec2> uv) {
  if (!fits(uv, "texture coordinates")) return;
  uv_ = std::move(uv);
  changed();
}

void Mesh::set_colors(std::vector<glm::vec4> colors) {
  if (!fits(colors, "colours")) return;
  colors_ = std::move(colors);
  changed();
}

std::vector<Rgba8> Mesh::colors32() const {
  std::vector<Rgba8> out;
  out.reserve(colors_.size());
  for (const glm::vec4& c : colors_) out.push_back(to_rgba8(c));
  return out;
}

void Mesh::set_colors32(const std::vector<Rgba8>& colors) {
  if (!fits(colors, "32-bit colours")) return;
  bool same = colors.size() == colors_.size();
  // A size mismatch skips this loop, which keeps colors_[i] in range. A float channel of 0.5 reads
  // back as 128; writing 128 again keeps 0.5 instead of turning it into 128/255, about 0.502.
  for (size_t i = 0; same && i < colors.size(); ++i) same = to_rgba8(colors_[i]) == colors[i];
  if (!same) {
    colors_.clear();
    colors_.reserve(colors.size());
    for (const Rgba8& c : colors) colors_.push_back(to_color(c));
  }
  changed();
}

void Mesh::set_indices(std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    log_warning("mesh indices: " + std::to_string(indices.size()) + " is not a whole number of triangles; ignored");
    return;
  }
  // The whole list is checked before anything is stored, so one bad index leaves the old triangles
  // intact.
  for (uint32_t i : indices)
    if (i >= positions_.size()) {
      log_warning("mesh indices: index " + std::to_string(i) + " is beyond the " + std::to_string(positions_.size()) +
                  " vertices; ignored");
      return;
    }
  indices_ = std::move(indices);
  changed();
}

bool Mesh::same_data(const Mesh& other) const {
  // Floats are compared exactly, with no tolerance, so a NaN makes a mesh differ even from itself.
  // The bounds follow from the positions and need no test.
  return positions_ == other.positions_ && normals_ == other.normals_ && colors_ == other.colors_ && uv_ == other.uv_ &&
         indices_ == other.indices_;
}

}  // namespace eng
