/*
 * Puts the working code behind the `damage` and `aim` commands. Each resolves its target token to
 * an object in the running engine, then acts through the shooter kit; a target that cannot be
 * found becomes the command's error message.
 */
#include "app/shooter_commands.h"

#include "app/scenario_runner.h"
#include "app/script_target.h"
#include "app/script_values.h"
#include "app/target_lookup.h"
#include "platform/physics/collider.h"
#include "platform/shooter_kit/damage.h"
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

// provide changes only names already in the table, so both commands must be declared before this
// runs.
void provide_shooter_commands(ScenarioCommands& t) {
  t.provide("damage", [](ScenarioRunner& r, const Args& a) -> std::string {
    std::string error;
    eng::Object* o = object_named(r, a[0], error);
    if (!o) return "cannot damage " + a[0].text + ": " + error;
    // The number is read without a test here, so the argument must have been checked as a number
    // beforehand.
    const float amount = static_cast<float>(*parse_number(a[1].text));
    if (auto* player = o->get<eng::ShooterPlayer>()) {
      player->apply_damage(amount);
      return {};
    }
    // The receiver may sit on an object above the named one, so naming a part can hurt the whole
    // it belongs to.
    if (eng::DamageReceiver* receiver = eng::damage_receiver_above(*o)) {
      eng::DamageEvent blow;
      blow.amount = amount;
      // The command names no attacker, so the blow is placed at the target's own position.
      blow.attacker_position = o->transform().position();
      receiver->take_damage(blow);
      return {};
    }
    return "cannot damage " + a[0].text + ": it has nothing of the shooter kit that takes damage";
  });
  t.provide("aim", [](ScenarioRunner& r, const Args& a) -> std::string {
    eng::ShooterPlayer* player = eng::find_player(r.engine());
    if (!player) return "cannot aim: scene \"" + r.engine().scene_name() + "\" has no player";
    std::string error;
    eng::Object* o = object_named(r, a[0], error);
    if (!o) return "cannot aim at " + a[0].text + ": " + error;
    // The point is worked out once, when the command runs; a target that moves later needs another
    // `aim`.
    player->aim_at(aim_point(*o));
    return {};
  });
}

}  // namespace app
