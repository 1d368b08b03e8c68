// Meshes: the built-in shapes are closed, consistently wound, outward facing and textured in
// 0..1, and the curved ones come with coarser versions of the same surface; vertex arrays keep
// their length rules; data read and written back stays equal.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/class_builder.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/renderer.h"
#include "render_fixture.h"

namespace {

using eng::Mesh;

// Vertices at one position (UV seams, poles) count as one corner of the surface.
std::vector<int> weld(const Mesh& m) {
  // Keys are positions in steps of 1e-4: 0.5 becomes 5000, and 0.500001 does too, so rounding
  // errors from sines and cosines do not split a corner.
  std::map<std::tuple<long, long, long>, int> ids;
  std::vector<int> out;
  for (const glm::vec3& p : m.positions()) {
    auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
  }
  return out;
}

// Edges are judged on welded corners, so a UV seam does not look open. The volume has meaning for
// a closed surface; on an open one it depends on where the origin lies.
struct Surface {
  int open_edges = 0;     // used by one triangle only
  int badly_wound = 0;    // directed edge used twice, or both neighbours running one way
  int degenerate = 0;     // zero-area triangles
  int facing_inward = 0;  // triangle normal against the vertex normals
  double volume = 0;      // signed, by the divergence theorem: positive when facing out
};

Surface examine(const Mesh& m) {
  Surface s;
  const auto id = weld(m);
  const auto& p = m.positions();
  const auto& n = m.normals();
  const auto& ix = m.indices();
  std::map<std::pair<int, int>, int> directed;
  for (size_t t = 0; t + 2 < ix.size(); t += 3) {
    const uint32_t a = ix[t], b = ix[t + 1], c = ix[t + 2];
    const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    if (glm::length(face) < 1e-9f) ++s.degenerate;
    if (glm::dot(face, n[a] + n[b] + n[c]) <= 0) ++s.facing_inward;
    // Signed volume of the tetrahedron between the origin and the triangle. Parts outside a closed
    // solid cancel in the sum, so the origin need not be inside it.
    s.volume += glm::dot(p[a], glm::cross(p[b], p[c])) / 6.0;
    ++directed[{id[a], id[b]}];
    ++directed[{id[b], id[c]}];
    ++directed[{id[c], id[a]}];
  }
  // In a closed, consistent surface two neighbours run along their shared edge in opposite
  // directions. If both run from 3 to 7, that edge has count 2 and no edge from 7 to 3 exists, so
  // it is badly wound and open at once. The lookup uses count() because operator[] would insert
  // entries into the map being walked.
  for (const auto& [edge, count] : directed) {
    if (count > 1) ++s.badly_wound;
    if (!directed.count({edge.second, edge.first})) ++s.open_edges;
  }
  return s;
}

TEST(MeshShapes, ClosedShapesAreWatertightOutwardAndTextured) {
  const float pi = 3.14159265f;
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    double volume;     // of the exact solid
    double tolerance;  // the faceted one is a little smaller
  };
  // Tolerances are fractions of the volume: the sphere's is 0.5236, so 0.03 allows an error of
  // about 0.016. The capsule is that sphere plus a cylinder of radius 0.5 and length 1. The torus
  // uses 2 pi^2 R r^2 with R 0.35 and r 0.15, about 0.155.
  const Case cases[] = {
      {"box", eng::make_box_mesh(), 1.0, 1e-6},
      {"wide box", eng::make_box_mesh({2, 1, 0.5f}), 1.0, 1e-6},
      {"sphere", eng::make_sphere_mesh(), 4.0 / 3.0 * pi * 0.125, 0.03},
      // Three segments and two rings: two triangular pyramids on the equator, volume sqrt(3)/2.
      {"coarse sphere", eng::make_sphere_mesh(1.0f, 3, 2), std::sqrt(3.0) / 2.0, 1e-5},
      {"capsule", eng::make_capsule_mesh(), 4.0 / 3.0 * pi * 0.125 + pi * 0.25 * 1.0, 0.03},
      {"cylinder", eng::make_cylinder_mesh(), pi * 0.25, 0.02},
      {"cone", eng::make_cone_mesh(), pi * 0.25 / 3.0, 0.02},
      // Equilateral base with corners 0.5 from the axis: area 3 sqrt(3) / 16, height 1.
      {"pyramid", eng::make_pyramid_mesh(), std::sqrt(3.0) / 16.0, 1e-5},
      {"torus", eng::make_torus_mesh(), 2.0 * pi * pi * 0.35 * 0.15 * 0.15, 0.06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_GT(m.triangle_count(), 0u);
    // An assertion that stops the test, because examine reads a normal for each index without a
    // check and would run past the end of a short array.
    ASSERT_EQ(m.normals().size(), m.vertex_count());
    ASSERT_EQ(m.uv().size(), m.vertex_count());
    const Surface s = examine(m);
    EXPECT_EQ(s.open_edges, 0) << "closed";
    EXPECT_EQ(s.badly_wound, 0) << "each edge runs once each way";
    EXPECT_EQ(s.degenerate, 0);
    EXPECT_EQ(s.facing_inward, 0);
    EXPECT_GT(s.volume, 0) << "wound to face outward";
    EXPECT_NEAR(s.volume, c.volume, c.volume * c.tolerance);
    for (const glm::vec2& t : m.uv()) {
      EXPECT_GE(t.x, 0.0f);
      EXPECT_LE(t.x, 1.0f);
      EXPECT_GE(t.y, 0.0f);
      EXPECT_LE(t.y, 1.0f);
    }
    for (const glm::vec3& nv : m.normals()) EXPECT_NEAR(glm::length(nv), 1.0f, 1e-5f);
  }
}

TEST(MeshShapes, NamedCurvedShapesCarryCoarserVersionsOfTheSameSurface) {
  struct Case {
    const char* name;
    size_t coarser;
  };
  const Case cases[] = {{"sphere", 2}, {"capsule", 2},       {"cylinder", 2}, {"cone", 2}, {"torus", 2},
                        {"box", 0},    {"unwrapped_box", 0}, {"pyramid", 0},  {"plane", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> mesh = eng::make_named_mesh(c.name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->coarser().size(), c.coarser);
    // Moves down the list, so each level must have fewer triangles than the one before it. Bounds
    // are compared with the full mesh instead, so small errors cannot add up from level to level.
    const Mesh* finer = mesh.get();
    for (const std::shared_ptr<Mesh>& coarse : mesh->coarser()) {
      EXPECT_LT(coarse->triangle_count(), finer->triangle_count());
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(coarse->bounds().min[k], mesh->bounds().min[k], 1e-5f) << "axis " << k;
        EXPECT_NEAR(coarse->bounds().max[k], mesh->bounds().max[k], 1e-5f) << "axis " << k;
      }
      const Surface s = examine(*coarse);
      EXPECT_EQ(s.open_edges, 0);
      EXPECT_EQ(s.badly_wound, 0);
      EXPECT_EQ(s.degenerate, 0);
      EXPECT_EQ(s.facing_inward, 0);
      EXPECT_GT(s.volume, 0);
      ASSERT_EQ(coarse->uv().size(), coarse->vertex_count()) << "textured like the full mesh, so paint shows";
      EXPECT_TRUE(coarse->coarser().empty());
      finer = coarse.get();
    }
  }
  EXPECT_EQ(eng::make_named_mesh("teapot"), nullptr);
}

TEST(Mesh, WritingAnyArrayDropsTheCoarserVersionsWhichACopyKeeps) {
  using Write = void (*)(Mesh&);
  // Apart from the float colours, the rows write back what the mesh already holds, so it is the
  // write itself and not a changed value that must drop the coarser versions.
  const std::pair<const char*, Write> writes[] = {
      {"positions", [](Mesh& m) { m.set_positions(m.positions()); }},
      {"normals", [](Mesh& m) { m.set_normals(m.normals()); }},
      {"texture coordinates", [](Mesh& m) { m.set_uv(m.uv()); }},
      {"colours", [](Mesh& m) { m.set_colors(std::vector<glm::vec4>(m.vertex_count(), glm::vec4(1))); }},
      {"32-bit colours", [](Mesh& m) { m.set_colors32(m.colors32()); }},
      {"indices", [](Mesh& m) { m.set_indices(m.indices()); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    // Each row needs a new mesh: if make_named_mesh handed out a shared one, the second row would
    // clone a mesh already stripped by the first.
    const std::shared_ptr<Mesh> mesh = eng::make_named_mesh("sphere");
    const std::shared_ptr<Mesh> copy = mesh->clone();
    write(*mesh);
    EXPECT_TRUE(mesh->coarser().empty());
    EXPECT_EQ(copy->coarser().size(), 2u);
  }
}

TEST(Mesh, TheBoundsFollowThePositions) {
  Mesh m;
  EXPECT_EQ(m.bounds().size(), glm::vec3(0.0f));
  m.set_positions({{0, 0, 0}, {1, -2, 0}, {0, 1, 3}});
  EXPECT_EQ(m.bounds().min, glm::vec3(0, -2, 0));
  EXPECT_EQ(m.bounds().max, glm::vec3(1, 1, 3));
  // Replacing the positions must compute the bounds afresh; growing the old box would leave its
  // minimum at (0, -2, 0).
  m.set_positions({{5, 5, 5}});
  EXPECT_EQ(m.bounds().min, glm::vec3(5));
  EXPECT_EQ(m.bounds().max, glm::vec3(5));
}

TEST(MeshShapes, ThePlaneFacesUpWithOneBorder) {
  // A 4 by 4 grid on a side of 10: 16 quads give 32 triangles, and the corners lie at -5 and 5.
  auto m = eng::make_plane_mesh(10.0f, 4);
  const Surface s = examine(*m);
  EXPECT_EQ(s.open_edges, 16) << "its border: 4 sides of 4 quads";
  EXPECT_EQ(s.badly_wound, 0);
  EXPECT_EQ(s.facing_inward, 0);
  EXPECT_EQ(m->triangle_count(), 32u);
  const eng::BoundingBox b = m->bounds();
  EXPECT_EQ(b.min, glm::vec3(-5, 0, -5));
  EXPECT_EQ(b.max, glm::vec3(5, 0, 5));
  const auto& p = m->positions();
  const auto& ix = m->indices();
  const glm::vec3 face = glm::cross(p[ix[1]] - p[ix[0]], p[ix[2]] - p[ix[0]]);
  EXPECT_GT(face.y, 0) << "front faces point up +y";
}

TEST(MeshShapes, BadSizesWarnAndFallBackToTheDefaults) {
  eng::log().clear();
  // The negative radius, two segments and one ring are each refused, so at least three messages
  // are due. Three segments and two rings, as in the coarse sphere above, are still accepted.
  auto sphere = eng::make_sphere_mesh(-1.0f, 2, 1);
  EXPECT_GE(eng::log().count("mesh"), 3);
  EXPECT_NEAR(sphere->bounds().max.y, 0.5f, 1e-5f);
  EXPECT_EQ(examine(*sphere).open_edges, 0);
}

TEST(Mesh, VertexArraysMustFitTheVertexCount) {
  Mesh m;
  m.set_positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m.set_indices({0, 1, 2});
  m.set_uv({{0, 0}, {1, 0}, {0, 1}});
  eng::log().clear();
  m.set_normals({{0, 0, 1}});
  EXPECT_TRUE(m.normals().empty()) << "one normal for three vertices is refused";
  // Index 3 is past the last vertex, and two indices do not make a triangle. Both calls leave the
  // earlier indices in place, and with the refused normal that makes three messages.
  m.set_indices({0, 1, 3});
  m.set_indices({0, 1});
  EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(eng::log().count("mesh"), 3);

  // Going from three vertices to four leaves the old arrays without a match, so code that builds a
  // mesh has to set positions before the rest.
  m.set_positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  EXPECT_TRUE(m.uv().empty()) << "a new vertex count drops the other arrays";
  EXPECT_TRUE(m.indices().empty());
}

TEST(Mesh, ColoursAreOneAttributeSeenAsFloatsOrBytes) {
  Mesh m;
  m.set_positions({{0, 0, 0}, {1, 0, 0}});
  m.set_colors32({{255, 0, 128, 255}, {0, 0, 0, 0}});
  EXPECT_NEAR(m.colors()[0].z, 128.0f / 255.0f, 1e-7f);
  m.set_colors({{0.2f, 0.6f, 1.0f, 1}, {1, 1, 1, 0.5f}});
  // 0.2 * 255 is 51 and 0.6 * 255 is 153. The alpha of 0.5 in the second colour gives 127.5, which
  // has to round up to 128.
  EXPECT_EQ(m.colors32()[0], eng::Rgba8(51, 153, 255, 255));
  EXPECT_EQ(m.colors32()[1], eng::Rgba8(255, 255, 255, 128));
}

// What the skinned-mesh refresh on pause and resume does: read each array and write it back.
void read_and_write_back(Mesh& m) {
  // The vertex count stays the same, so setting the positions keeps the other arrays. The bytes go
  // in after the floats, and that is the step that could lose precision.
  const auto positions = m.positions();
  m.set_positions(positions);
  const auto colors = m.colors();
  m.set_colors(colors);
  const auto colors32 = m.colors32();
  m.set_colors32(colors32);
  const auto uv = m.uv();
  m.set_uv(uv);
}

class SkinnedMesh : public test::RenderTest {};

TEST_F(SkinnedMesh, DataWrittenBackUnchangedComparesEqualAndIsUploadedAgain) {
  auto mesh = eng::make_capsule_mesh();
  std::vector<glm::vec4> colors;
  for (size_t i = 0; i < mesh->vertex_count(); ++i)
    colors.emplace_back(0.1f * static_cast<float>(i % 10), 0.333f, 0.7071f, 1.0f);  // not on 1/255 steps
  mesh->set_colors(colors);
  auto* r = engine.create_object("character")->add<eng::SkinnedMeshRenderer>();
  r->shared_mesh = mesh;
  // The copy, the cleared flag and the revision are taken after the colours are set, so the checks
  // below measure the write-back alone.
  const Mesh before = *mesh;
  mesh->clear_dirty();
  const uint64_t revision = mesh->revision();

  read_and_write_back(*r->shared_mesh);

  EXPECT_TRUE(mesh->same_data(before));
  // 0.333 * 255 rounds to 85, and 85 / 255 is 0.3333, not 0.333. set_colors32 therefore has to
  // keep the floats when they already give the same bytes.
  EXPECT_EQ(mesh->colors(), before.colors()) << "the 8-bit write-back keeps the float colours";
  EXPECT_TRUE(mesh->dirty()) << "writing marks the mesh for upload";
  // One step for each of the four setters called, although no value changed.
  EXPECT_EQ(mesh->revision(), revision + 4);

  auto changed = before.colors32();
  changed[0] = eng::Rgba8(1, 2, 3, 4);
  mesh->set_colors32(changed);
  EXPECT_FALSE(mesh->same_data(before)) << "a real change does change the data";
  EXPECT_EQ(mesh->colors32()[0], eng::Rgba8(1, 2, 3, 4));
}

TEST_F(SkinnedMesh, TheMeshFieldNamesTheSharedMesh) {
  auto* r = engine.create_object("character")->add<eng::SkinnedMeshRenderer>();
  const eng::FieldInfo* f = r->class_info().field("mesh");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->write(*r, "capsule", nullptr), "");
  ASSERT_TRUE(r->shared_mesh);
  EXPECT_EQ(r->drawn_mesh(), r->shared_mesh);
  EXPECT_EQ(f->read(*r), "capsule");
  // An unknown name is refused with the list of accepted names, so a change to that list has to be
  // matched here.
  EXPECT_NE(f->write(*r, "teapot", nullptr)
                .find("box, unwrapped_box, sphere, capsule, plane, grid, cylinder, cone, pyramid and torus"),
            std::string::npos);
}

}  // namespace
