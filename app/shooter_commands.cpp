#include "app/shooter_commands.h"

#include "app/scenario_runner.h"
#include "app/script_target.h"
#include "app/script_values.h"
#include "app/target_lookup.h"
#include "platform/shooter_kit/shooter_player.h"

namespace app {

void provide_shooter_commands(ScenarioCommands& t) {
  t.provide("damage", [](ScenarioRunner& r, const Args& a) -> std::string {
    std::string error;
    auto target = parse_target(a[0].text, error);
    eng::Object* o = target ? find_object(r.engine(), *target, error) : nullptr;
    if (!o) return "cannot damage " + a[0].text + ": " + error;
    const float amount = static_cast<float>(*parse_number(a[1].text));
    if (auto* player = o->get<eng::ShooterPlayer>()) {
      player->apply_damage(amount);
      return {};
    }
    return "cannot damage " + a[0].text + ": it has nothing of the shooter kit that takes damage";
  });
}

}  // namespace app
