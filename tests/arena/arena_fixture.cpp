/*
 * Builds a small world for arena tests: the constructor resets the log, sets up the modules and
 * makes the templates that the spawner is later wired to. Points, spawner and bought characters
 * all live in the one engine, so after frames() has advanced it, named() can look up what is
 * there.
 */
#include "arena_fixture.h"

#include "platform/audio/audio_module.h"
#include "platform/store/store_access.h"

namespace arena_test {

// The log is shared by the whole process, so it is cleared to drop lines left by earlier tests.
ArenaTest::ArenaTest() {
  eng::log().set_echo(false);
  eng::log().clear();
  game::register_arena_module();
  eng::register_physics_module();
  eng::register_audio_module();
  eng::install_physics(engine);
  eng::install_audio(engine);
  enemy = prefab("Enemy", "Flash");
  enemy_girl = prefab("EnemyGirl", "Flash");
  team_mate = prefab("TeamMate");
}

eng::Object* ArenaTest::prefab(const std::string& name, const std::string& tag) {
  eng::Object* t = engine.create_template(name);
  t->set_tag(tag);
  return t;
}

std::vector<eng::Ref<eng::Object>> ArenaTest::points(const std::string& parent_name, int count, float z) {
  eng::Object* parent = engine.create_object(parent_name);
  std::vector<eng::Ref<eng::Object>> out;
  for (int i = 0; i < count; ++i) {
    eng::Object* p = engine.create_object(parent_name + std::to_string(i), parent);
    // Points stand 2 apart along x, so the fourth is at x = 6; z separates the enemy row at 50
    // from the team row at -50.
    p->transform().set_position({2.0f * static_cast<float>(i), 0.0f, z});
    out.emplace_back(p);
  }
  return out;
}

game::Spawner* ArenaTest::spawner(int enemy_points, int team_points, int minimum) {
  auto enemies = points("EnemyPoint", enemy_points, 50.0f);
  auto team = points("TeamPoint", team_points, -50.0f);
  std::vector<eng::Ref<eng::Object>> npcs;
  for (int k = 0; k < 4; ++k) {
    eng::Object* n = engine.create_object("Bought" + std::to_string(k));
    // Inactive, so named() passes over them until something activates them.
    n->set_active(false);
    npcs.emplace_back(n);
  }
  engine.begin_batch();
  eng::Object* o = engine.create_object("Spawner");
  // All fields are filled in before the batch ends.
  auto* s = o->add<game::Spawner>();
  s->enemyPref = enemy;
  s->enemyPref_girl = enemy_girl;
  s->teamMemeberPref = team_mate;
  s->enemies = enemies;
  s->teamMemebers = team;
  s->minimumEnemies = minimum;
  s->NPCs = npcs;
  engine.end_batch();
  return s;
}

void ArenaTest::frames(int n) {
  for (int i = 0; i < n; ++i) engine.step_frame(kFrame);
}

std::vector<eng::Object*> ArenaTest::named(const std::string& name) const {
  std::vector<eng::Object*> out;
  // Templates share their names with other objects, so they are left out, as are hidden objects
  // and those awaiting removal.
  for (eng::Object* o : engine.find_all_named(name))
    if (o->active() && !o->is_template() && !o->removal_pending()) out.push_back(o);
  return out;
}

}  // namespace arena_test
