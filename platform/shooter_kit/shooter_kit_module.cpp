#include "platform/shooter_kit/shooter_kit_module.h"

#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/mine.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_brain.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/props.h"
#include "platform/shooter_kit/shooter_player.h"

namespace eng {

void register_shooter_kit_module() {
  register_class<ShooterPlayer>();
  register_class<NpcDamage>();
  register_class<BodyPartDamage>();
  register_class<NpcBrain>();
  register_class<NpcAttack>();
  register_class<PaintTracer>();
  register_class<NavAgent>();
  register_class<NpcRoster>();
  register_class<Mine>();
  register_class<BreakableProp>();
  register_class<ExplosiveProp>();
  register_class<FallingProp>();
}

}  // namespace eng
