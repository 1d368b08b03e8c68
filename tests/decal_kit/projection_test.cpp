// Projecting a decal into a mesh's texture: it lands where the spot's ray meets the surface,
// turned as the spot sees it; it wraps across texture seams; back faces and geometry beyond
// the first surface stay clean; restore gives back exactly the unpainted texels.
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/decal_kit/decal_projection.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_shapes.h"

namespace {

using eng::Mesh;
using eng::Rgba8;
using eng::Texture;
using namespace eng::decal;

const Rgba8 kWhite(255, 255, 255, 255);

// A decal whose left half is red and right half blue, fully opaque.
Texture two_halves() {
  Texture t(8, 8);
  std::vector<Rgba8> px(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      px[static_cast<size_t>(y * 8 + x)] = x < 4 ? Rgba8(255, 0, 0, 255) : Rgba8(0, 0, 255, 255);
  t.set_pixels(px);
  return t;
}

// A round decal: opaque in the middle, fading to nothing at the rim.
Texture soft_disc() {
  Texture t(32, 32);
  std::vector<Rgba8> px(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float r = glm::length(glm::vec2(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f)) / 16.0f;
      const float a = glm::clamp((1.0f - r) * 2.0f, 0.0f, 1.0f);
      px[static_cast<size_t>(y * 32 + x)] = Rgba8(255, 255, 255, static_cast<uint8_t>(a * 255.0f));
    }
  t.set_pixels(px);
  return t;
}

// A texture with a different value in every texel.
Texture patterned(int side) {
  Texture t(side, side);
  std::vector<Rgba8> px(static_cast<size_t>(side * side));
  for (int i = 0; i < side * side; ++i)
    px[static_cast<size_t>(i)] =
        Rgba8(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i), 255);
  t.set_pixels(px);
  return t;
}

// A square of `side` world units facing -z (towards a spot looking along +z) at depth z;
// u runs along +x and v along +y over [u0, u1] × [0, 1].
std::shared_ptr<Mesh> wall(float side, float z, float u0 = 0.0f, float u1 = 1.0f, bool facing_spot = true) {
  auto m = std::make_shared<Mesh>();
  const float h = side / 2;
  m->set_positions({{-h, -h, z}, {h, -h, z}, {h, h, z}, {-h, h, z}});
  m->set_uv({{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
  // Front faces: cross(b - a, c - a) along the outward normal (-z facing the spot).
  if (facing_spot)
    m->set_indices({0, 2, 1, 0, 3, 2});
  else
    m->set_indices({0, 1, 2, 0, 2, 3});
  return m;
}

// Two meshes merged into one (positions, texture coordinates, triangles).
std::shared_ptr<Mesh> merged(const Mesh& a, const Mesh& b) {
  auto m = std::make_shared<Mesh>();
  auto pos = a.positions();
  pos.insert(pos.end(), b.positions().begin(), b.positions().end());
  auto uv = a.uv();
  uv.insert(uv.end(), b.uv().begin(), b.uv().end());
  auto idx = a.indices();
  for (uint32_t i : b.indices()) idx.push_back(i + static_cast<uint32_t>(a.vertex_count()));
  m->set_positions(pos);
  m->set_uv(uv);
  m->set_indices(idx);
  return m;
}

DecalBox box_for(const Surface& s, const DecalSpot& spot) {
  const std::optional<float> d = first_hit_distance(std::span<const Surface>(&s, 1), spot);
  EXPECT_TRUE(d.has_value()) << "the spot's ray meets the surface";
  return DecalBox{spot, d.value_or(0.0f)};
}

glm::vec2 texel_uv(const Texture& t, int x, int y) {
  return {(static_cast<float>(x) + 0.5f) / static_cast<float>(t.width()),
          (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height())};
}

TEST(DecalProjection, ASplatLandsWhereTheRayMeetsTheSurfaceTurnedAsTheSpotSeesIt) {
  // A 2 × 2 wall at depth 5; the spot looks along +z from (0.3, 0.2): the ray meets the wall
  // at u = 0.65, v = 0.6, and a decal 0.5 across covers u 0.525..0.775, v 0.475..0.725.
  auto mesh = wall(2.0f, 5.0f);
  const Surface surface{mesh.get(), glm::mat4(1.0f)};
  const DecalSpot spot{{0.3f, 0.2f, 0.0f}, glm::quat(1, 0, 0, 0), 0.5f};
  const DecalBox box = box_for(surface, spot);
  EXPECT_NEAR(box.distance, 5.0f, 1e-5f);

  Texture target(64, 64, kWhite);
  target.clear_dirty();
  const Texture decal = two_halves();
  const Coverage c = paint(target, surface, UvMapping{}, box, decal, glm::vec4(1.0f));
  ASSERT_GT(c.texels, 0);

  int painted = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const glm::vec2 uv = texel_uv(target, x, y);
      const bool inside = uv.x > 0.525f && uv.x < 0.775f && uv.y > 0.475f && uv.y < 0.725f;
      const bool well_inside = uv.x > 0.535f && uv.x < 0.765f && uv.y > 0.485f && uv.y < 0.715f;
      const Rgba8 p = target.pixel(x, y);
      if (p != kWhite) ++painted;
      if (well_inside) {
        // The spot's right (+x) shows the decal's right half.
        // (Bilinear sampling blends the two halves within half a decal texel of the middle.)
        const Rgba8 expected = uv.x > 0.668f ? Rgba8(0, 0, 255, 255) : uv.x < 0.632f ? Rgba8(255, 0, 0, 255) : p;
        EXPECT_EQ(p, expected) << "texel " << x << ", " << y;
      } else if (!inside) {
        EXPECT_EQ(p, kWhite) << "texel " << x << ", " << y << " lies outside the decal's square";
      }
    }
  EXPECT_EQ(painted, c.texels);
  EXPECT_EQ(target.dirty_region(), c.region) << "only the painted rectangle is marked for upload";
  EXPECT_EQ(c.region.width(), 16);
  EXPECT_EQ(c.region.height(), 16);
}

TEST(DecalProjection, TheTintColoursTheDecalAndItsAlphaBlendsOverWhatIsThere) {
  auto mesh = wall(2.0f, 5.0f);
  const Surface surface{mesh.get(), glm::mat4(1.0f)};
  const DecalBox box = box_for(surface, DecalSpot{{0, 0, 0}, glm::quat(1, 0, 0, 0), 1.0f});
  Texture decal(4, 4, kWhite);
  Texture target(16, 16, Rgba8(0, 0, 0, 255));

  paint(target, surface, UvMapping{}, box, decal, glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
  EXPECT_EQ(target.pixel(8, 8), Rgba8(51, 102, 255, 255)) << "an opaque decal takes the tint";
  paint(target, surface, UvMapping{}, box, decal, glm::vec4(1.0f, 0.0f, 0.0f, 0.4f));
  EXPECT_EQ(target.pixel(8, 8), Rgba8(133, 61, 153, 255)) << "40% of the red over the blue";
  EXPECT_EQ(paint(target, surface, UvMapping{}, box, decal, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)).texels, 0)
      << "a transparent tint paints nothing";
}

TEST(DecalProjection, SplatsWrapAcrossTextureSeams) {
  struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    DecalSpot spot;
  };
  // The sphere's seam (u = 0 meeting u = 1) runs down its +x side; the wall's coordinates run
  // from 0.9 to 1.1, so its middle is the texture's left and right edge at once.
  const Case cases[] = {
      {"sphere seam", eng::make_sphere_mesh(0.5f, 24, 16),
       DecalSpot{{5, 0, 0}, eng::look_rotation(glm::vec3(-1, 0, 0)), 0.4f}},
      {"coordinates past 1", wall(2.0f, 5.0f, 0.9f, 1.1f), DecalSpot{{0, 0, 0}, glm::quat(1, 0, 0, 0), 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Surface surface{c.mesh.get(), glm::mat4(1.0f)};
    Texture target(64, 64, kWhite);
    Texture decal(4, 4, kWhite);
    const Coverage cov = paint(target, surface, UvMapping{}, box_for(surface, c.spot), decal, glm::vec4(1, 0, 0, 1));
    ASSERT_GT(cov.texels, 0);
    int left = 0, right = 0, middle = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        if (target.pixel(x, y) == kWhite) continue;
        (x < 8 ? left : x >= 56 ? right : middle)++;
      }
    EXPECT_GT(left, 0) << "paint at the texture's left edge";
    EXPECT_GT(right, 0) << "and at its right edge";
    EXPECT_EQ(middle, 0) << "and nowhere between";
  }
}

TEST(DecalProjection, BackFacesAndGeometryBeyondTheFirstSurfaceStayClean) {
  // One mesh: the wall the ray meets (u 0..0.3), a face turned away just behind it (u 0.35..0.6)
  // and a second wall one unit further (u 0.65..1), each with its own part of the texture.
  auto near = wall(2.0f, 5.0f, 0.0f, 0.3f);
  auto turned_away = wall(2.0f, 5.1f, 0.35f, 0.6f, false);
  auto far = wall(2.0f, 6.0f, 0.65f, 1.0f);
  auto mesh = merged(*merged(*near, *turned_away), *far);
  const Surface surface{mesh.get(), glm::mat4(1.0f)};
  const DecalBox box = box_for(surface, DecalSpot{{0, 0, 0}, glm::quat(1, 0, 0, 0), 0.5f});
  EXPECT_NEAR(box.distance, 5.0f, 1e-5f) << "the first surface facing the spot";

  Texture target(100, 10, kWhite);
  Texture decal(4, 4, kWhite);
  ASSERT_GT(paint(target, surface, UvMapping{}, box, decal, glm::vec4(0, 1, 0, 1)).texels, 0);
  int on_near = 0, elsewhere = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 100; ++x)
      if (target.pixel(x, y) != kWhite) (x < 30 ? on_near : elsewhere)++;
  EXPECT_GT(on_near, 0);
  EXPECT_EQ(elsewhere, 0);

  // A sphere's far side faces away from the spot: a decal as wide as the sphere paints only the
  // near hemisphere (u 0.5..1 faces -z here: phi from pi to 2 pi).
  auto sphere = eng::make_sphere_mesh(0.5f, 32, 16);
  const Surface ball{sphere.get(), glm::mat4(1.0f)};
  Texture skin(64, 32, kWhite);
  paint(skin, ball, UvMapping{}, box_for(ball, DecalSpot{{0, 0, -5}, glm::quat(1, 0, 0, 0), 2.0f}), decal,
        glm::vec4(0, 0, 1, 1));
  int front = 0, back = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (skin.pixel(x, y) != kWhite) (x >= 32 ? front : back)++;
  EXPECT_GT(front, 0);
  EXPECT_EQ(back, 0) << "the far hemisphere stays clean";
}

TEST(DecalProjection, NoSurfaceAheadMeansNoBox) {
  auto mesh = wall(2.0f, 5.0f);
  const Surface surface{mesh.get(), glm::mat4(1.0f)};
  const std::span<const Surface> one(&surface, 1);
  EXPECT_FALSE(first_hit_distance(one, DecalSpot{{0, 0, 10}, glm::quat(1, 0, 0, 0), 1.0f})) << "the wall is behind";
  EXPECT_FALSE(first_hit_distance(one, DecalSpot{{3, 0, 0}, glm::quat(1, 0, 0, 0), 1.0f})) << "the ray passes by";
  EXPECT_FALSE(first_hit_distance(one, DecalSpot{{0, 0, 10}, eng::look_rotation(glm::vec3(0, 0, -1)), 1.0f}))
      << "seen from behind, the wall faces away";
  // Placed by the object's transform: moved 2 along x, the wall is met from x = 2.5.
  const Surface moved{mesh.get(), glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0))};
  EXPECT_TRUE(
      first_hit_distance(std::span<const Surface>(&moved, 1), DecalSpot{{2.5f, 0, 0}, glm::quat(1, 0, 0, 0), 1.0f}));
}

TEST(DecalProjection, RestoreGivesBackTheUnpaintedTexelsExactly) {
  auto sphere = eng::make_sphere_mesh(0.5f, 24, 16);
  const Surface ball{sphere.get(), glm::mat4(1.0f)};
  const Texture original = patterned(64);
  Texture target = original;
  const Texture decal = soft_disc();
  const DecalBox first = box_for(ball, DecalSpot{{0.1f, 0.1f, -3}, glm::quat(1, 0, 0, 0), 0.6f});
  const DecalBox second = box_for(ball, DecalSpot{{-0.15f, 0, -3}, glm::quat(1, 0, 0, 0), 0.6f});
  paint(target, ball, UvMapping{}, first, decal, glm::vec4(0.2f, 0.4f, 0.9f, 0.8f));
  paint(target, ball, UvMapping{}, second, decal, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
  ASSERT_NE(target.pixels(), original.pixels());

  // Half strength moves a painted texel half-way back.
  Texture half = target;
  restore(half, ball, UvMapping{}, second, decal, Unpainted{&original}, 0.5f);
  bool some_between = false;
  for (size_t i = 0; i < half.pixels().size(); ++i) {
    const Rgba8 now = half.pixels()[i], was = target.pixels()[i], orig = original.pixels()[i];
    if (now != was && now != orig) some_between = true;
  }
  EXPECT_TRUE(some_between);

  restore(target, ball, UvMapping{}, first, decal, Unpainted{&original}, 1.0f);
  restore(target, ball, UvMapping{}, second, decal, Unpainted{&original}, 1.0f);
  EXPECT_EQ(target.pixels(), original.pixels());

  // A blank texture the kit made goes back to its one colour.
  Texture blank(32, 32, kWhite);
  paint(blank, ball, UvMapping{}, first, decal, glm::vec4(1, 0, 0, 1));
  restore(blank, ball, UvMapping{}, first, decal, Unpainted{nullptr, kWhite}, 1.0f);
  EXPECT_EQ(blank.pixels(), Texture(32, 32, kWhite).pixels());
}

TEST(DecalProjection, TheMaterialsScaleAndOffsetPlaceThePaintWhereItIsDrawn) {
  // Drawn at uv × (0.5, 1) + (0.5, 0): the wall shows the right half of the texture.
  auto mesh = wall(2.0f, 5.0f);
  const Surface surface{mesh.get(), glm::mat4(1.0f)};
  const DecalBox box = box_for(surface, DecalSpot{{0, 0, 0}, glm::quat(1, 0, 0, 0), 0.5f});
  Texture target(64, 64, kWhite);
  Texture decal(4, 4, kWhite);
  const Coverage c = paint(target, surface, UvMapping{{0.5f, 1.0f}, {0.5f, 0.0f}}, box, decal, glm::vec4(1, 0, 0, 1));
  ASSERT_GT(c.texels, 0);
  // The hit at u = 0.5 on the mesh is u = 0.75 on the texture; the decal is 8 texels wide there.
  EXPECT_EQ(c.region.x0, 44);
  EXPECT_EQ(c.region.x1, 52);
}

}  // namespace
