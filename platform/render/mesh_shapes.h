#pragma once
// Built-in meshes: a box (also with each face in its own part of the texture), a UV sphere, a
// capsule, a flat plane, a cylinder, a cone, a three-sided pyramid and a torus, each centred on
// the object with outward normals, texture coordinates in 0..1 and the winding of mesh.h. The
// mesh asset loader makes them for the names "box", "unwrapped_box", "sphere", "capsule",
// "plane", "cylinder", "cone", "pyramid" and "torus" (make_named_mesh), and "grid": a plane one
// unit across cut finely, for colours that vary across a surface by vertex (vertex_noise.h).

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace eng {

// A box of `size` world units (default a unit cube); each face has its own four vertices and
// the whole texture.
std::shared_ptr<Mesh> make_box_mesh(glm::vec3 size = glm::vec3(1.0f));

// The same box with each face in its own part of the texture (three columns by two rows:
// +x, -x, +y on the bottom row, -y, +z, -z on the top), so paint put on one face shows on
// that face only (mesh name "unwrapped_box").
std::shared_ptr<Mesh> make_unwrapped_box_mesh(glm::vec3 size = glm::vec3(1.0f));

// A sphere of `radius` world units, `segments` around and `rings` from pole to pole
// (u runs around, v from the bottom pole at 0 to the top pole at 1).
std::shared_ptr<Mesh> make_sphere_mesh(float radius = 0.5f, int segments = 24, int rings = 16);

// A capsule standing along +y: `height` world units from tip to tip, hemispherical ends of
// `radius`; a height below twice the radius becomes twice the radius plus a sliver.
std::shared_ptr<Mesh> make_capsule_mesh(float radius = 0.5f, float height = 2.0f, int segments = 24, int cap_rings = 8);

// A square in the x-z plane facing +y, `size` world units on a side, cut into `divisions` ×
// `divisions` quads; u runs along +x and v along +z.
std::shared_ptr<Mesh> make_plane_mesh(float size = 10.0f, int divisions = 10);
// The quads along each side of the "grid" plane.
inline constexpr int kGridDivisions = 24;

// A cylinder standing along +y: `radius` and `height` world units (default 0.5 and 1, so it
// fits the unit cube), `segments` around; flat caps.
std::shared_ptr<Mesh> make_cylinder_mesh(float radius = 0.5f, float height = 1.0f, int segments = 24);

// A cone standing along +y: a base of `radius` at −height/2 and its tip at +height/2.
std::shared_ptr<Mesh> make_cone_mesh(float radius = 0.5f, float height = 1.0f, int segments = 24);

// A three-sided pyramid along +y: an equilateral base whose corners lie `radius` from the axis
// (one corner towards +z) at −height/2, its tip at +height/2; flat faces.
std::shared_ptr<Mesh> make_pyramid_mesh(float radius = 0.5f, float height = 1.0f);

// A ring lying in the x-z plane (a tyre on the ground): the tube's centre runs `ring_radius`
// from the axis, the tube is `tube_radius` thick; default 0.35 and 0.15, so it fits the unit
// cube across. u runs around the ring, v around the tube.
std::shared_ptr<Mesh> make_torus_mesh(float ring_radius = 0.35f, float tube_radius = 0.15f, int segments = 24,
                                      int tube_segments = 12);

// The shape of that name at its default size and detail; the curved ones (sphere, capsule,
// cylinder, cone, torus) carry two coarser versions of themselves (Mesh::coarser), with half
// and a third of the segments around and fewer rings, for drawing them small on screen.
// nullptr for a name that is none of the shapes.
std::shared_ptr<Mesh> make_named_mesh(std::string_view name);

}  // namespace eng
