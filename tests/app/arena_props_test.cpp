// Cover stops paint where the player sees it: in every shipped arena, each prop that is drawn
// and solid is met by rays where its mesh is and by none beside it. From eight compass points,
// from above and from two slants, a grid of rays across the prop: the first crossing of the
// mesh's triangles and the ray's entry into the prop's own collider agree (both miss, or both
// hit within a few centimetres) for nearly every ray; what is left over is the mesh's facets
// against the collider's smooth surface and the rounded edges of boxes.
//
// Left out on purpose: tyres and wheels (the torus mesh; their discs fill the hole) and the
// bomb, whose drum carries the box collider the bomb's rules speak of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/temporary_folder.h"
#include "names/scene_names.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/shooter_layers.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

namespace {

constexpr float kAlongRay = 0.05f;  // metres between the two crossings that still agree
constexpr float kAgreeing = 0.97f;  // share of the rays across a prop that must agree
constexpr int kGrid = 10;           // rays a side across the prop, per direction

struct Triangle {
  glm::vec3 a, b, c;
};

// Where the ray first crosses the triangle, either face, as a distance along the unit direction.
std::optional<float> crossing(const Triangle& t, glm::vec3 origin, glm::vec3 direction) {
  const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
  const glm::vec3 p = glm::cross(direction, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-9f) return std::nullopt;
  const glm::vec3 s = origin - t.a;
  const float u = glm::dot(s, p) / det;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(direction, q) / det;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float along = glm::dot(e2, q) / det;
  if (along < 0.0f) return std::nullopt;
  return along;
}

std::vector<Triangle> world_triangles(const eng::Mesh& mesh, const glm::mat4& to_world) {
  std::vector<glm::vec3> at;
  at.reserve(mesh.positions().size());
  for (const glm::vec3& p : mesh.positions()) at.emplace_back(to_world * glm::vec4(p, 1.0f));
  std::vector<Triangle> out;
  const auto& index = mesh.indices();
  for (size_t i = 0; i + 2 < index.size(); i += 3) out.push_back({at[index[i]], at[index[i + 1]], at[index[i + 2]]});
  return out;
}

// A basis across a direction.
void across(glm::vec3 d, glm::vec3& u, glm::vec3& v) {
  const glm::vec3 helper = std::abs(d.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  u = glm::normalize(glm::cross(helper, d));
  v = glm::cross(d, u);
}

struct Tally {
  int rays = 0;
  int agreeing = 0;
  std::string first_disagreement;
};

Tally compare(eng::PhysicsWorld& physics, const eng::Collider& collider, const std::vector<Triangle>& mesh) {
  glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (const Triangle& t : mesh)
    for (const glm::vec3& p : {t.a, t.b, t.c}) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  const glm::vec3 centre = 0.5f * (low + high);
  const float reach = 0.5f * glm::length(high - low) * 1.1f;
  std::vector<glm::vec3> directions;
  for (int i = 0; i < 8; ++i) {
    const float a = 0.785398f * static_cast<float>(i);
    directions.push_back({std::cos(a), 0.0f, std::sin(a)});
  }
  directions.push_back({0, -1, 0});
  directions.push_back(glm::normalize(glm::vec3(1, -0.6f, 0.3f)));
  directions.push_back(glm::normalize(glm::vec3(-0.4f, -0.6f, -1)));
  Tally tally;
  for (const glm::vec3& d : directions) {
    glm::vec3 u, v;
    across(d, u, v);
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        const float s = (2.0f * (static_cast<float>(i) + 0.5f) / kGrid - 1.0f) * reach;
        const float t = (2.0f * (static_cast<float>(j) + 0.5f) / kGrid - 1.0f) * reach;
        const glm::vec3 origin = centre + s * u + t * v - d * (2.0f * reach);
        std::optional<float> seen;
        for (const Triangle& tri : mesh)
          if (auto c = crossing(tri, origin, d); c && (!seen || *c < *seen)) seen = c;
        std::optional<float> stopped;
        for (const eng::RayHit& h : physics.raycast_all(origin, d, 4.0f * reach))
          if (h.collider == &collider) stopped = h.distance;
        ++tally.rays;
        const bool agree =
            seen.has_value() == stopped.has_value() && (!seen || std::abs(*seen - *stopped) <= kAlongRay);
        if (agree) {
          ++tally.agreeing;
        } else if (tally.first_disagreement.empty()) {
          std::ostringstream text;
          const glm::vec3 p = origin + d * seen.value_or(stopped.value_or(0.0f));
          text << "near (" << p.x << ", " << p.y << ", " << p.z << ") ";
          if (seen && stopped)
            text << "the collider stops a ray " << (*stopped - *seen) << " m after the mesh meets it";
          else
            text << "the mesh " << (seen ? "is met" : "is missed") << " and the collider "
                 << (stopped ? "stops the ray" : "lets it by");
          tally.first_disagreement = text.str();
        }
      }
  }
  return tally;
}

class ArenaProps : public ::testing::TestWithParam<const char*> {
 protected:
  ArenaProps()
      : data("arena-props-"),
        session(PAINTBALL_CONTENT_DIR, data.path() / "run", eng::Durability::process_kill, app::all_modules()) {
    eng::log().set_echo(false);
    app::add_program_commands(app::all_modules(), commands);
    std::vector<std::string> errors;
    prepared = session.prepare(errors);
  }
  ~ArenaProps() override { session.end_launch(); }

  void play(const std::string& text) {
    app::Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(app::parse_script("props.txt", text, commands, script, errors)) << (errors.empty() ? "" : errors[0]);
    std::ostringstream out;
    app::ScenarioRunner runner(session, commands, out, 0);
    ASSERT_EQ(runner.run(script), 0) << out.str();
  }

  app::TemporaryFolder data;
  app::GameSession session;
  app::ScenarioCommands commands;
  bool prepared = false;
};

void collect(eng::Object& o, std::vector<eng::Object*>& out) {
  if (!o.active()) return;
  out.push_back(&o);
  for (eng::Object* child : o.children()) collect(*child, out);
}

bool left_out(const eng::Object& o, const std::string& mesh_name) {
  if (mesh_name.find("torus") != std::string::npos) return true;
  for (const eng::Object* at = &o; at; at = at->parent())
    if (at->tag() == game::names::kBombTag) return true;
  return false;
}

TEST_P(ArenaProps, EverySolidPropStopsRaysWhereItsMeshIs) {
  ASSERT_TRUE(prepared);
  play(std::string("pref str tutorial \"watched\"\nlaunch ") + GetParam() + "\nframes 2\n");
  eng::Engine& engine = session.engine();
  auto* physics = engine.service<eng::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  std::vector<eng::Object*> objects;
  for (eng::Object* root : engine.roots()) collect(*root, objects);
  int checked = 0;
  for (eng::Object* o : objects) {
    const auto* renderer = o->get<eng::MeshRenderer>();
    const auto* collider = o->get<eng::Collider>();
    if (!renderer || !renderer->mesh || !collider || !collider->live() || collider->is_trigger()) continue;
    if (o->layer() == eng::kPlayerLayer || o->layer() == eng::kNpcLayer) continue;
    const std::string mesh_name = eng::assets().name_of(renderer->mesh.get());
    if (left_out(*o, mesh_name)) continue;
    SCOPED_TRACE(o->path() + " (" + mesh_name + ")");
    const Tally tally = compare(*physics, *collider, world_triangles(*renderer->mesh, o->transform().local_to_world()));
    EXPECT_GE(static_cast<float>(tally.agreeing), kAgreeing * static_cast<float>(tally.rays))
        << tally.agreeing << " of " << tally.rays << " rays agree; " << tally.first_disagreement;
    ++checked;
  }
  EXPECT_GT(checked, 50) << "the arena's cover, netting and landmark were looked at";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ArenaProps,
                         ::testing::Values("PaintballArea01", "PaintballArea02", "PaintballArea03"));

}  // namespace
