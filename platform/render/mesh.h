#pragma once
// A triangle mesh kept on the CPU: vertex positions, normals, colours, first texture
// coordinates and triangle indices, and optionally coarser versions of the same surface for
// drawing it small on screen. The front end re-uploads a mesh whose dirty flag is set.
// Winding: for a front face (a, b, c), cross(b - a, c - a) points out of the surface, along
// the vertex normals. The world is left-handed (+x right, +y up, +z forward), so front faces
// turn clockwise on screen.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bounding_box.h"
#include "platform/render/color.h"

namespace eng {

class Mesh {
 public:
  static constexpr const char* kAssetKind = "mesh";

  // A copy with its own arrays, dirty so that it gets uploaded.
  std::shared_ptr<Mesh> clone() const { return std::make_shared<Mesh>(*this); }

  size_t vertex_count() const { return positions_.size(); }
  size_t triangle_count() const { return indices_.size() / 3; }

  // Positions in object space (world units). Positions set the vertex count: a different
  // count drops every other vertex array and the indices, so set positions first.
  const std::vector<glm::vec3>& positions() const { return positions_; }
  void set_positions(std::vector<glm::vec3> positions);

  // The other vertex arrays are empty or hold one entry per vertex; an array of another
  // length logs a warning and is ignored.
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void set_normals(std::vector<glm::vec3> normals);
  const std::vector<glm::vec2>& uv() const { return uv_; }
  void set_uv(std::vector<glm::vec2> uv);

  // The vertex colour, one attribute seen two ways: float RGBA (0..1) and 32-bit RGBA8.
  // colors32() is the float colour rounded to 8 bits; set_colors32 with exactly that rounding
  // keeps the float colours as they are (a read and write-back changes nothing).
  const std::vector<glm::vec4>& colors() const { return colors_; }
  void set_colors(std::vector<glm::vec4> colors);
  std::vector<Rgba8> colors32() const;
  void set_colors32(const std::vector<Rgba8>& colors);

  // Three indices per triangle, each below the vertex count; anything else logs a warning
  // and is ignored.
  const std::vector<uint32_t>& indices() const { return indices_; }
  void set_indices(std::vector<uint32_t> indices);

  // The box around the positions, in object space (kept from the last write of positions).
  BoundingBox bounds() const { return bounds_; }

  // Coarser versions of this surface, each coarser than the one before: fewer triangles with
  // the same bounds, texture mapping and winding, drawn in this mesh's place where it covers
  // few pixels on screen. None unless set; writing any array of this mesh drops them, as they
  // would no longer show it. A copy (clone) keeps them until it is written.
  const std::vector<std::shared_ptr<Mesh>>& coarser() const { return coarser_; }
  void set_coarser(std::vector<std::shared_ptr<Mesh>> meshes) { coarser_ = std::move(meshes); }

  // Counts every write of an array (starts at 1), even of unchanged data; the dirty flag is
  // set by every write and by construction, and cleared by the front end after an upload.
  uint64_t revision() const { return revision_; }
  bool dirty() const { return dirty_; }
  void clear_dirty() { dirty_ = false; }

  // Same arrays, element by element (the revision is not compared).
  bool same_data(const Mesh& other) const;

 private:
  template <class V>
  bool fits(const std::vector<V>& v, const char* what) const;
  void changed() {
    ++revision_;
    dirty_ = true;
    coarser_.clear();
  }
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<glm::vec2> uv_;
  std::vector<uint32_t> indices_;
  BoundingBox bounds_;
  std::vector<std::shared_ptr<Mesh>> coarser_;
  uint64_t revision_ = 1;
  bool dirty_ = true;
};

}  // namespace eng
