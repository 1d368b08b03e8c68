/*
 * Builds box, sphere, capsule, plane, cylinder, cone, pyramid and torus meshes, centred on the
 * origin with +y as their axis. A builder replaces unusable parameters with fallbacks, gathers
 * vertices and triangle indices in an Arrays, and lets finish() turn them into a Mesh. Spheres and
 * capsules are swept from rings by revolve(); round sides, caps, pyramid faces and the torus use
 * add_facing(), which picks the winding from an outward direction; boxes and planes spell their
 * winding out. Vertices are repeated wherever one point needs two normals or texture coordinates.
 * make_named_mesh() picks a shape by name and attaches coarser versions to the round ones.
 */
#include "platform/render/mesh_shapes.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/engine/log.h"

namespace eng {

namespace {

// Zero, negative values and NaN fail the first comparison, and infinity fails the second, so the
// result is finite and above zero as long as the fallback is. Later divisions by a height or a
// total length rely on that.
float positive_or(float value, float fallback, const char* what) {
  if (value > 0 && std::isfinite(value)) return value;
  log_warning(std::string("mesh ") + what + " " + std::to_string(value) + " is not positive; using " +
              std::to_string(fallback));
  return fallback;
}

// A value that is too small becomes the fallback, not the minimum: 2 sphere segments give 24, not
// 3.
int at_least(int value, int least, int fallback, const char* what) {
  if (value >= least) return value;
  log_warning(std::string("mesh ") + what + " " + std::to_string(value) + " is below " + std::to_string(least) +
              "; using " + std::to_string(fallback));
  return fallback;
}

// The vertex data under construction. The first three arrays grow together, one entry per vertex,
// because the mesh ignores normals or texture coordinates whose count differs from the positions.
struct Arrays {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> indices;

  // Moves the arrays out, so it is called once, at the end.
  std::shared_ptr<Mesh> finish() {
    auto mesh = std::make_shared<Mesh>();
    // Positions go first: they set the vertex count that the other setters check against, and
    // setting them later would clear what was already stored.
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
  // Shifts positions only, not normals, which is how a capsule pulls its two half spheres apart.
  float lift;
  float v;
};

// Rings from top to bottom, each cut into `segments` (with a seam vertex repeated so u reaches
// 1). The first and last rings must be the poles; their degenerate triangles are left out.
void revolve(Arrays& a, const std::vector<Ring>& rings, float radius, int segments) {
  // Indices start after whatever the arrays already hold, so a surface can be appended to earlier
  // geometry.
  const auto base = static_cast<uint32_t>(a.positions.size());
  // One more vertex than segments, for the seam: the same direction is stored with u = 0 and again
  // with u = 1, so the texture does not run backwards across the last segment.
  const auto row = static_cast<uint32_t>(segments + 1);
  for (const Ring& r : rings) {
    for (int j = 0; j <= segments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      // Poles sit exactly on the axis so that welded positions meet.
      const float s = (r.theta <= 0.0f || r.theta >= glm::pi<float>()) ? 0.0f : std::sin(r.theta);
      // A unit vector from the ring's own centre, used both as the normal and, times the radius,
      // as the offset of the position.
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
      // At the top pole a0 and b are the same point, so this triangle would have no area; at the
      // bottom pole c and d coincide and the other one is dropped. With 16 bands and 24 segments
      // that leaves 24 × 30 = 720 triangles.
      if (i != 0) a.indices.insert(a.indices.end(), {a0, b, d});
      if (i + 1 != last) a.indices.insert(a.indices.end(), {b, c, d});
    }
  }
}

// Adds a triangle wound so that its face normal agrees with `outward` (mesh.h's winding).
void add_facing(Arrays& a, uint32_t i0, uint32_t i1, uint32_t i2, glm::vec3 outward) {
  // Reads the positions back, so the three vertices must be added before the call. Only the sign
  // of the dot product counts, so `outward` may have any length, but it has to point to the outer
  // side of the face.
  const glm::vec3 face = glm::cross(a.positions[i1] - a.positions[i0], a.positions[i2] - a.positions[i0]);
  if (glm::dot(face, outward) >= 0.0f)
    a.indices.insert(a.indices.end(), {i0, i1, i2});
  else
    a.indices.insert(a.indices.end(), {i0, i2, i1});
}

// Appends one vertex and returns its index for use in triangles. The normal may have any length
// except zero, which cannot be normalised.
uint32_t add_vertex(Arrays& a, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  a.positions.push_back(p);
  a.normals.push_back(glm::normalize(n));
  a.uv.push_back(uv);
  return static_cast<uint32_t>(a.positions.size() - 1);
}

// The unit direction at angle phi in the ground plane, turning from +x (0) towards +z (a quarter
// turn).
glm::vec3 around(float phi) { return {std::cos(phi), 0.0f, std::sin(phi)}; }

// A flat disc cap at height y facing `up_sign` (+1 up, −1 down).
void add_cap(Arrays& a, float radius, float y, float up_sign, int segments) {
  const glm::vec3 n(0.0f, up_sign, 0.0f);
  // The cap has its own vertices, not the side's rim, because its normals point straight up or
  // down; sharing them would shade the edge as if it were rounded.
  const uint32_t centre = add_vertex(a, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(a.positions.size());
  for (int j = 0; j < segments; ++j) {
    const glm::vec3 d = around(glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments));
    // The texture is laid flat over the disc: the rim point towards +x gets (1, 0.5), the one
    // towards -x gets (0, 0.5). Since that depends only on the position, no seam vertex is needed.
    add_vertex(a, d * radius + glm::vec3(0.0f, y, 0.0f), n, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z});
  }
  // The modulo closes the fan: with 24 segments the last triangle joins rim vertex 23 to rim
  // vertex 0.
  for (int j = 0; j < segments; ++j)
    add_facing(a, centre, first + static_cast<uint32_t>(j), first + static_cast<uint32_t>((j + 1) % segments), n);
}

}  // namespace

namespace {

// A box whose face k maps its corners to uv_of(k, corner).
template <class UvOf>
std::shared_ptr<Mesh> box_mesh(glm::vec3 size, UvOf uv_of) {
  // Each axis is repaired on its own: a size of (2, 0, 3) becomes (2, 1, 3).
  for (int i = 0; i < 3; ++i) size[i] = positive_or(size[i], 1.0f, "box size");
  Arrays a;
  int face_index = 0;
  struct Face {
    glm::vec3 normal, up;
  };
  // The order fixes the index k given to uv_of: +x, -x, +y, -y, +z, -z. Reordering the entries
  // would move faces to other cells of the unwrapped layout. `up` is the direction in which the
  // second texture coordinate grows.
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
                        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
  for (const Face& f : faces) {
    // right × up = normal, so (0,0)-(1,0)-(1,1) faces outward.
    const glm::vec3 right = glm::cross(f.up, f.normal);
    const auto first = static_cast<uint32_t>(a.positions.size());
    const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& st : corners) {
      // A corner of the unit box, from -0.5 to 0.5 on each axis, stretched by `size` below. The
      // normals need no correction for the stretch, as each lies along an axis.
      const glm::vec3 p = 0.5f * f.normal + (st.x - 0.5f) * right + (st.y - 0.5f) * f.up;
      a.positions.push_back(p * size);
      a.normals.push_back(f.normal);
      // Four vertices per face, 24 in all, let each face keep a flat normal and its own texture
      // coordinates.
      a.uv.push_back(uv_of(face_index, st));
    }
    a.indices.insert(a.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    ++face_index;
  }
  return a.finish();
}

}  // namespace

// Each face shows the whole texture, from (0, 0) to (1, 1).
std::shared_ptr<Mesh> make_box_mesh(glm::vec3 size) {
  return box_mesh(size, [](int, glm::vec2 st) { return st; });
}

std::shared_ptr<Mesh> make_unwrapped_box_mesh(glm::vec3 size) {
  // Three columns by two rows, each face inset by a margin so neighbouring faces never bleed.
  constexpr float kMargin = 0.01f;
  // Face 4 (+z), for example, falls in column 1, row 1: its cell starts at (0.333, 0.5), and after
  // the margin it covers about 0.343..0.657 by 0.51..0.99.
  return box_mesh(size, [](int face, glm::vec2 st) {
    // The face's row, a whole number on purpose.
    // NOLINTNEXTLINE(bugprone-integer-division)
    const glm::vec2 cell(static_cast<float>(face % 3) / 3.0f, static_cast<float>(face / 3) / 2.0f);
    const glm::vec2 extent(1.0f / 3.0f - 2.0f * kMargin, 0.5f - 2.0f * kMargin);
    return cell + glm::vec2(kMargin) + st * extent;
  });
}

std::shared_ptr<Mesh> make_sphere_mesh(float radius, int segments, int rings) {
  radius = positive_or(radius, 0.5f, "sphere radius");
  segments = at_least(segments, 3, 24, "sphere segments");
  // `rings` counts the bands between poles, so one more ring than that is listed. Two is the least
  // that works: with a single band both rings are poles and revolve() would leave out every
  // triangle.
  rings = at_least(rings, 2, 16, "sphere rings");
  std::vector<Ring> list;
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    // The last step has t = 1 and so theta is exactly pi, which is what revolve() tests for to put
    // the bottom pole on the axis. The texture runs from v = 1 at the top to 0 at the bottom.
    list.push_back({t * glm::pi<float>(), 0.0f, 1.0f - t});
  }
  Arrays a;
  revolve(a, list, radius, segments);
  return a.finish();
}

std::shared_ptr<Mesh> make_capsule_mesh(float radius, float height, int segments, int cap_rings) {
  radius = positive_or(radius, 0.5f, "capsule radius");
  // The full height, caps included: radius 0.5 and height 2 leave a straight part of 1, with the
  // poles at y = 1 and y = -1. A height of twice the radius or less gives practically a sphere.
  height = positive_or(height, 2.0f, "capsule height");
  segments = at_least(segments, 3, 24, "capsule segments");
  cap_rings = at_least(cap_rings, 1, 8, "capsule cap rings");
  // The straight middle part; kept above zero so the two equator rings never coincide.
  const float middle = std::max(height - 2.0f * radius, radius * 1e-3f);
  const float half = middle * 0.5f;
  // Texture v follows the distance along the outline, so the texture is not squeezed on the caps
  // or the wall. For radius 0.5 and height 2 each cap's arc is 0.785 of a total 2.571, which puts
  // the equators at v of about 0.69 and 0.31.
  const float arc = glm::half_pi<float>() * radius;
  const float total = 2.0f * arc + middle;
  std::vector<Ring> list;
  for (int i = 0; i <= cap_rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(cap_rings);
    list.push_back({t * glm::half_pi<float>(), half, 1.0f - t * arc / total});
  }
  // Starts at the equator again, now lowered by `half`. The band between this ring and the last
  // one of the loop above is the straight wall.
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
  // Vertices are stored in rows along z, so index + 1 is the next vertex in z and index + row the
  // next in x. Ten divisions give 11 × 11 vertices and 200 triangles, facing up only.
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

std::shared_ptr<Mesh> make_cylinder_mesh(float radius, float height, int segments) {
  radius = positive_or(radius, 0.5f, "cylinder radius");
  height = positive_or(height, 1.0f, "cylinder height");
  segments = at_least(segments, 3, 24, "cylinder segments");
  const float h = height * 0.5f;
  Arrays a;
  // Each segment has four vertices of its own. Neighbours still shade smoothly, since both store
  // the same radial normal along their common edge.
  for (int j = 0; j < segments; ++j) {
    const float u0 = static_cast<float>(j) / static_cast<float>(segments);
    const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
    const glm::vec3 d0 = around(glm::two_pi<float>() * u0), d1 = around(glm::two_pi<float>() * u1);
    const uint32_t b0 = add_vertex(a, d0 * radius + glm::vec3(0, -h, 0), d0, {u0, 0});
    const uint32_t b1 = add_vertex(a, d1 * radius + glm::vec3(0, -h, 0), d1, {u1, 0});
    const uint32_t t1 = add_vertex(a, d1 * radius + glm::vec3(0, h, 0), d1, {u1, 1});
    const uint32_t t0 = add_vertex(a, d0 * radius + glm::vec3(0, h, 0), d0, {u0, 1});
    // The direction through the middle of the segment, left unnormalised. With at least 3 segments
    // d0 and d1 are at most 120 degrees apart, so the sum cannot vanish.
    const glm::vec3 out = d0 + d1;
    add_facing(a, b0, b1, t1, out);
    add_facing(a, b0, t1, t0, out);
  }
  add_cap(a, radius, h, 1.0f, segments);
  add_cap(a, radius, -h, -1.0f, segments);
  return a.finish();
}

std::shared_ptr<Mesh> make_cone_mesh(float radius, float height, int segments) {
  radius = positive_or(radius, 0.5f, "cone radius");
  height = positive_or(height, 1.0f, "cone height");
  segments = at_least(segments, 3, 24, "cone segments");
  const float h = height * 0.5f;
  // The side's normals lean up by the slope: (height along the ground, radius up), normalised.
  const float lean = radius / height;
  Arrays a;
  for (int j = 0; j < segments; ++j) {
    const float u0 = static_cast<float>(j) / static_cast<float>(segments);
    const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
    const float um = 0.5f * (u0 + u1);
    const glm::vec3 d0 = around(glm::two_pi<float>() * u0), d1 = around(glm::two_pi<float>() * u1);
    const glm::vec3 dm = around(glm::two_pi<float>() * um);
    const uint32_t b0 = add_vertex(a, d0 * radius + glm::vec3(0, -h, 0), d0 + glm::vec3(0, lean, 0), {u0, 0});
    const uint32_t b1 = add_vertex(a, d1 * radius + glm::vec3(0, -h, 0), d1 + glm::vec3(0, lean, 0), {u1, 0});
    // The tip is repeated for each segment with the normal of that segment's middle; one shared
    // tip vertex could hold only a single normal, which would be wrong for the other sides.
    const uint32_t tip = add_vertex(a, {0, h, 0}, dm + glm::vec3(0, lean, 0), {um, 1});
    add_facing(a, b0, b1, tip, dm + glm::vec3(0, lean, 0));
  }
  add_cap(a, radius, -h, -1.0f, segments);
  return a.finish();
}

// The base is a triangle, and `radius` is the distance from the axis to each of its corners. The
// first corner points along +z.
std::shared_ptr<Mesh> make_pyramid_mesh(float radius, float height) {
  radius = positive_or(radius, 0.5f, "pyramid radius");
  height = positive_or(height, 1.0f, "pyramid height");
  const float h = height * 0.5f;
  glm::vec3 corner[3];
  for (int i = 0; i < 3; ++i) {
    const float phi = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / 3.0f;
    corner[i] = around(phi) * radius + glm::vec3(0, -h, 0);
  }
  const glm::vec3 tip(0, h, 0);
  Arrays a;
  // Adds one flat triangle with its own three vertices, so the edges stay sharp. `outward` is only
  // a hint for the side: the normal comes from the corners and is turned round if it points
  // inward, and then decides the winding.
  auto face = [&a](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 outward) {
    glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    if (glm::dot(n, outward) < 0.0f) n = -n;
    const uint32_t i0 = add_vertex(a, p0, n, {0, 0});
    const uint32_t i1 = add_vertex(a, p1, n, {1, 0});
    const uint32_t i2 = add_vertex(a, p2, n, {0.5f, 1});
    add_facing(a, i0, i1, i2, n);
  };
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 p0 = corner[i], p1 = corner[(i + 1) % 3];
    const glm::vec3 mid = 0.5f * (p0 + p1);
    // The horizontal direction to the middle of the base edge is enough to tell outside from
    // inside, although the face itself also leans upwards.
    face(p0, p1, tip, glm::vec3(mid.x, 0, mid.z));
  }
  face(corner[0], corner[1], corner[2], {0, -1, 0});
  return a.finish();
}

std::shared_ptr<Mesh> make_torus_mesh(float ring_radius, float tube_radius, int segments, int tube_segments) {
  ring_radius = positive_or(ring_radius, 0.35f, "torus ring radius");
  tube_radius = positive_or(tube_radius, 0.15f, "torus tube radius");
  segments = at_least(segments, 3, 24, "torus segments");
  tube_segments = at_least(tube_segments, 3, 12, "torus tube segments");
  Arrays a;
  // The grid has a repeated seam both around the ring and around the tube, so u and v each reach
  // 1.
  const auto row = static_cast<uint32_t>(tube_segments + 1);
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    // The last row uses angle 0 instead of a full turn, whose sine is not exactly zero in floats,
    // so the seam positions match the first row bit for bit. The tube angle below is treated the
    // same way.
    const glm::vec3 d = around(glm::two_pi<float>() * (i == segments ? 0.0f : u));
    for (int j = 0; j <= tube_segments; ++j) {
      const float v = static_cast<float>(j) / static_cast<float>(tube_segments);
      const float psi = glm::two_pi<float>() * (j == tube_segments ? 0.0f : v);
      // Points from the centre of the tube to its surface. It has unit length, because d is
      // horizontal and of unit length.
      const glm::vec3 n = d * std::cos(psi) + glm::vec3(0, std::sin(psi), 0);
      add_vertex(a, d * ring_radius + n * tube_radius, n, {u, v});
    }
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(tube_segments); ++j) {
      const uint32_t p0 = i * row + j, p1 = p0 + 1, q0 = p0 + row, q1 = q0 + 1;
      // The four corner normals add up to a direction away from the tube's centre. A direction
      // from the torus's own centre would be wrong on the inner side, where outward points towards
      // the axis.
      const glm::vec3 out = a.normals[p0] + a.normals[p1] + a.normals[q0] + a.normals[q1];
      add_facing(a, p0, q0, q1, out);
      add_facing(a, p0, q1, p1, out);
    }
  }
  return a.finish();
}

// Builds a new mesh on every call. Names must match exactly, and an unknown one gives nullptr
// without a log line, so the caller has to check. The coarser versions repeat the dimensions as
// numbers; they must stay equal to those of the full mesh, or the shape would change size when
// swapped.
std::shared_ptr<Mesh> make_named_mesh(std::string_view name) {
  // Segment counts stay multiples of four and ring counts even, so that every version reaches
  // the same extremes along the axes: the bounds agree.
  auto with_coarser = [](std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Mesh>> coarser) {
    // Attached only once the mesh is finished, because writing any of its arrays would drop the
    // list again. With 10 segments, to take a count that is not a multiple of four, no vertex
    // would lie on the z axis and a radius of 0.5 would reach only about 0.476 there.
    mesh->set_coarser(std::move(coarser));
    return mesh;
  };
  if (name == "box") return make_box_mesh();
  if (name == "unwrapped_box") return make_unwrapped_box_mesh();
  if (name == "sphere")
    return with_coarser(make_sphere_mesh(), {make_sphere_mesh(0.5f, 12, 8), make_sphere_mesh(0.5f, 8, 4)});
  if (name == "capsule")
    return with_coarser(make_capsule_mesh(),
                        {make_capsule_mesh(0.5f, 2.0f, 12, 3), make_capsule_mesh(0.5f, 2.0f, 8, 2)});
  if (name == "plane") return make_plane_mesh();
  if (name == "grid") return make_plane_mesh(1.0f, kGridDivisions);
  if (name == "cylinder")
    return with_coarser(make_cylinder_mesh(), {make_cylinder_mesh(0.5f, 1.0f, 12), make_cylinder_mesh(0.5f, 1.0f, 8)});
  if (name == "cone")
    return with_coarser(make_cone_mesh(), {make_cone_mesh(0.5f, 1.0f, 12), make_cone_mesh(0.5f, 1.0f, 8)});
  if (name == "pyramid") return make_pyramid_mesh();
  if (name == "torus")
    return with_coarser(make_torus_mesh(), {make_torus_mesh(0.35f, 0.15f, 12, 8), make_torus_mesh(0.35f, 0.15f, 8, 4)});
  return nullptr;
}

}  // namespace eng
