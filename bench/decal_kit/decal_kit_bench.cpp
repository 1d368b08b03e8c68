// Cost of one paint splat on a character-sized mesh: a capsule 1.8 units tall of 2,080
// triangles with a 512 × 512 texture, hit from 3 units away by a decal 0.5 across (the size
// the in-game painter uses) with a 128 × 128 splat texture. Measured: the projection alone
// (first surface on the ray, then rasterising into the texture), the whole create-decal call
// on an object (renderers, texture copy kept, options) - also with the centre line passing
// beside the body - a restore, and what the window does on
// the CPU to upload the painted region (the region's mip levels worked out again) next to a
// whole-texture mip rebuild.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/decal_kit/decal_kit.h"
#include "platform/decal_kit/decal_kit_module.h"
#include "platform/decal_kit/decal_projection.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/mip_chain.h"
#include "platform/render/render_module.h"
#include "platform/render/renderer.h"

namespace {

using namespace eng::decal;

constexpr int kSide = 512;

std::shared_ptr<eng::Mesh> character() { return eng::make_capsule_mesh(0.45f, 1.8f, 40, 13); }

// A round splat, opaque in the middle and soft at the rim.
std::shared_ptr<eng::Texture> splat_texture() {
  auto t = std::make_shared<eng::Texture>(128, 128);
  std::vector<eng::Rgba8> px(128 * 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float r = glm::length(glm::vec2(static_cast<float>(x) - 63.5f, static_cast<float>(y) - 63.5f)) / 64.0f;
      px[static_cast<size_t>(y * 128 + x)] =
          eng::Rgba8(255, 255, 255, static_cast<uint8_t>(glm::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f) * 255.0f));
    }
  t->set_pixels(px);
  return t;
}

const DecalSpot kSpot{{0.1f, 0.2f, -3.0f}, glm::quat(1, 0, 0, 0), 0.5f};

void BM_ProjectOneSplat(benchmark::State& state) {
  auto mesh = character();
  const Surface surface{mesh.get(), glm::mat4(1.0f)};
  eng::Texture target(kSide, kSide, eng::Rgba8(200, 40, 30, 255));
  auto decal = splat_texture();
  int texels = 0;
  for (auto _ : state) {
    const auto distance = first_hit_distance(std::span<const Surface>(&surface, 1), kSpot);
    texels =
        paint(target, surface, UvMapping{}, DecalBox{kSpot, *distance}, *decal, glm::vec4(0.1f, 0.3f, 0.95f, 1)).texels;
    benchmark::DoNotOptimize(target.pixels().data());
  }
  state.counters["triangles"] = static_cast<double>(mesh->triangle_count());
  state.counters["texels"] = texels;
}
BENCHMARK(BM_ProjectOneSplat)->Unit(benchmark::kMicrosecond);

// A launch with one character object whose material has a 512 × 512 texture.
struct Launch {
  Launch() {
    eng::log().set_echo(false);
    eng::register_render_module();
    eng::register_decal_kit_module();
    engine = std::make_unique<eng::Engine>();
    eng::install_render(*engine);
    eng::install_decal_kit(*engine);
    body = engine->create_object("Enemy");
    auto* r = body->add<eng::MeshRenderer>();
    r->mesh = character();
    auto m = std::make_shared<eng::Material>();
    m->set_main_texture(std::make_shared<eng::Texture>(kSide, kSide, eng::Rgba8(200, 40, 30, 255)));
    r->set_shared_material(m);
    renderer = r;
  }
  std::unique_ptr<eng::Engine> engine;
  eng::Object* body = nullptr;
  eng::MeshRenderer* renderer = nullptr;
};

void BM_CreateDecal(benchmark::State& state) {
  Launch launch;
  auto decal = splat_texture();
  eng::DecalKit& kit = launch.engine->require<eng::DecalKit>();
  for (auto _ : state) {
    kit.set_decal_color({0.1f, 0.3f, 0.95f, 1});
    kit.set_decal_size(0.5f);
    benchmark::DoNotOptimize(kit.create_decal(*launch.body, kSpot.position, kSpot.rotation, decal));
  }
}
BENCHMARK(BM_CreateDecal)->Unit(benchmark::kMicrosecond);

// The same call with the spot's centre line passing just beside the body (0.6 from its axis,
// the radius 0.45): the depth comes from the nearest triangle inside the square instead.
void BM_CreateDecalBesideTheLine(benchmark::State& state) {
  Launch launch;
  auto decal = splat_texture();
  eng::DecalKit& kit = launch.engine->require<eng::DecalKit>();
  const glm::vec3 beside{0.6f, 0.2f, -3.0f};
  int texels = 0;
  for (auto _ : state) {
    kit.set_decal_color({0.1f, 0.3f, 0.95f, 1});
    kit.set_decal_size(0.5f);
    texels = kit.create_decal(*launch.body, beside, kSpot.rotation, decal).texels;
    benchmark::DoNotOptimize(texels);
  }
  state.counters["texels"] = texels;
}
BENCHMARK(BM_CreateDecalBesideTheLine)->Unit(benchmark::kMicrosecond);

void BM_Restore(benchmark::State& state) {
  Launch launch;
  auto decal = splat_texture();
  eng::DecalKit& kit = launch.engine->require<eng::DecalKit>();
  kit.set_decal_size(0.5f);
  kit.create_decal(*launch.body, kSpot.position, kSpot.rotation, decal);
  for (auto _ : state) {
    kit.set_decal_size(0.5f);
    benchmark::DoNotOptimize(kit.restore(*launch.body, kSpot.position, kSpot.rotation, decal));
  }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMicrosecond);

// The CPU side of the window's upload after one splat: the painted rectangle's part of every
// mip level (the GPU then receives those rectangles and the region itself).
void BM_UploadPaintedRegion(benchmark::State& state) {
  auto mesh = character();
  const Surface surface{mesh.get(), glm::mat4(1.0f)};
  eng::Texture target(kSide, kSide, eng::Rgba8(200, 40, 30, 255));
  eng::MipChain mips(target);
  auto decal = splat_texture();
  const auto distance = first_hit_distance(std::span<const Surface>(&surface, 1), kSpot);
  const Coverage c = paint(target, surface, UvMapping{}, DecalBox{kSpot, *distance}, *decal, glm::vec4(1));
  for (auto _ : state) benchmark::DoNotOptimize(mips.update(target, c.region));
  state.counters["region_texels"] = c.region.width() * c.region.height();
}
BENCHMARK(BM_UploadPaintedRegion)->Unit(benchmark::kMicrosecond);

// For comparison: every mip level of the whole texture worked out again.
void BM_WholeMipRebuild(benchmark::State& state) {
  eng::Texture target(kSide, kSide, eng::Rgba8(200, 40, 30, 255));
  for (auto _ : state) benchmark::DoNotOptimize(eng::MipChain(target));
}
BENCHMARK(BM_WholeMipRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
