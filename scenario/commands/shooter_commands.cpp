#include "scenario/commands/shooter_commands.h"

#include "scenario/scenario_runner.h"
#include "scenario/script_target.h"
#include "scenario/script_values.h"
#include "scenario/target_lookup.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/shooter_player.h"

namespace app {

namespace {

eng::Object* object_named(ScenarioRunner& r, const Token& token, std::string& error) {
  auto target = parse_target(token.text, error);
  return target ? find_object(r.engine(), *target, error) : nullptr;
}

// Where a shot at the object should go: the centre of its first live collider (its body),
// else its position.
glm::vec3 aim_point(eng::Object& o) {
  for (eng::Collider* c : o.get_all_in_children<eng::Collider>())
    if (c->live()) return c->world_center();
  return o.transform().position();
}

}  // namespace

void provide_shooter_commands(ScenarioCommands& t) {
  t.provide_known("damage", [](ScenarioRunner& r, const Args& a) -> std::string {
    std::string error;
    eng::Object* o = object_named(r, a[0], error);
    if (!o) return "cannot damage " + a[0].text + ": " + error;
    const float amount = static_cast<float>(*parse_number(a[1].text));
    if (auto* player = o->get<eng::ShooterPlayer>()) {
      player->apply_damage(amount);
      return {};
    }
    if (eng::DamageReceiver* receiver = eng::damage_receiver_above(*o)) {
      eng::DamageEvent blow;
      blow.amount = amount;
      blow.attacker_position = o->transform().position();
      receiver->take_damage(blow);
      return {};
    }
    return "cannot damage " + a[0].text + ": it has nothing of the shooter kit that takes damage";
  });
  // The nearest active object with the tag whose aim point the camera sees with nothing in
  // between (what a player looking for an enemy in the open would turn to), passing over NPCs
  // already shot down (they stay a while before they go); no such object leaves the view as it
  // is.
  t.provide_known("aim-clear", [](ScenarioRunner& r, const Args& a) -> std::string {
    eng::ShooterPlayer* player = eng::find_player(r.engine());
    if (!player) return "cannot aim: scene \"" + r.engine().scene_name() + "\" has no player";
    const eng::Camera* cam = player->camera();
    auto* physics = r.engine().service<eng::PhysicsWorld>();
    if (!cam || !physics) return "cannot aim: the player has no camera or the launch no physics";
    const glm::vec3 eye = cam->transform().position();
    const eng::LayerMask others = ~eng::layer_bit(player->object().layer());
    eng::Object* best = nullptr;
    float best_distance = 0.0f;
    glm::vec3 best_point(0.0f);
    for (eng::Object* o : r.engine().find_all_tagged(a[0].text)) {
      if (const auto* npc = o->get<eng::NpcDamage>(); npc && npc->dead()) continue;
      const glm::vec3 point = aim_point(*o);
      const auto hit = physics->linecast(eye, point, others);
      if (hit && hit->object != o && !hit->object->is_descendant_of(*o)) continue;  // something in between
      const float d = glm::length(point - eye);
      if (!best || d < best_distance) {
        best = o;
        best_distance = d;
        best_point = point;
      }
    }
    if (best) player->aim_at(best_point);
    return {};
  });
  t.provide_known("aim", [](ScenarioRunner& r, const Args& a) -> std::string {
    eng::ShooterPlayer* player = eng::find_player(r.engine());
    if (!player) return "cannot aim: scene \"" + r.engine().scene_name() + "\" has no player";
    std::string error;
    eng::Object* o = object_named(r, a[0], error);
    if (!o) return "cannot aim at " + a[0].text + ": " + error;
    player->aim_at(aim_point(*o));
    return {};
  });
}

}  // namespace app
