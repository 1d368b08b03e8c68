// The libraries of the shipped game, in start-up order. Each library with classes, per-launch
// state or scenario commands of its own is listed here once.

#include "app/modules.h"

#include "app/window_run.h"
#include "bot/autoplay.h"
#include "game/ads/ads_module.h"
#include "game/arena/arena_module.h"
#include "game/flow/flow_module.h"
#include "game/match/match_module.h"
#include "game/paint/paint_module.h"
#include "game/settings/settings_module.h"
#include "game/shooter/shooter_module.h"
#include "game/shop/shop_module.h"
#include "platform/ad_services/ad_services_module.h"
#include "platform/animation/animation_module.h"
#include "platform/audio/audio_module.h"
#include "platform/decal_kit/decal_kit.h"
#include "platform/decal_kit/decal_kit_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_module.h"
#include "platform/render/render_module.h"
#include "platform/shooter_kit/shooter_kit_module.h"
#include "platform/touch_kit/touch_kit_module.h"
#include "platform/ui/ui_module.h"
#include "scenario/commands/ad_commands.h"
#include "scenario/commands/autoplay_commands.h"
#include "scenario/commands/command_groups.h"
#include "scenario/commands/input_commands.h"
#include "scenario/commands/paint_commands.h"
#include "scenario/commands/replay_commands.h"
#include "scenario/commands/shooter_commands.h"
#include "scenario/commands/touch_commands.h"
#include "scenario/scenario_commands.h"

namespace app {

namespace {
// The list is a static inside the function, so it is constructed on first use. Static initialisers
// in other source files can therefore add to it in whatever order they run; a namespace-scope
// vector might not be constructed yet.
std::vector<Module>& program_modules() {
  static std::vector<Module> list;
  return list;
}
}  // namespace

// Each entry gives a name, then the function that registers classes, the one that installs
// per-launch state and the one that adds scenario commands. A nullptr means the module has nothing
// for that step and callers skip it: shooter_kit registers classes and provides commands but
// installs nothing at launch. GameSession walks the list front to back, so the position of an
// entry decides when its steps run.
std::vector<Module> game_modules() {
  return {
      // The platform: engine libraries and kits.
      {"input", eng::register_input_module, eng::install_input, provide_input_commands},
      {"physics", eng::register_physics_module, eng::install_physics, nullptr},
      {"render", eng::register_render_module, eng::install_render, nullptr},
      {"animation", eng::register_animation_module, eng::install_animation, nullptr},
      {"audio", eng::register_audio_module, eng::install_audio, nullptr},
      {"ui", eng::register_ui_module, eng::install_ui, nullptr},
      {"ad_services", eng::register_ad_services_module, eng::install_ad_services, provide_ad_commands},
      {"touch_kit", eng::register_touch_kit_module, eng::install_touch_kit, provide_touch_commands},
      {"shooter_kit", eng::register_shooter_kit_module, nullptr, provide_shooter_commands},
      {"decal_kit", eng::register_decal_kit_module, eng::install_decal_kit, provide_paint_commands},
      // The game's subsystems.
      {"settings", game::register_settings_module, game::install_settings, nullptr},
      {"ads", game::register_ads_module, nullptr, nullptr},
      {"match", game::register_match_module, nullptr, nullptr},
      {"flow", game::register_flow_module, nullptr, nullptr},
      {"shop", game::register_shop_module, nullptr, nullptr},
      {"paint", game::register_paint_module, nullptr, nullptr},
      {"arena", game::register_arena_module, nullptr, nullptr},
      {"shooter", game::register_shooter_module, game::install_shooter_module, nullptr},
  };
}

void add_program_module(Module module) { program_modules().push_back(std::move(module)); }

// Builds a fresh list on each call, so a module added afterwards is missing from lists already
// handed out. The 18 shipped modules come first, then the program's own in the order they were
// added, then replay, autoplay and display: with one fixture module added, the result has 22
// entries and the fixture is the nineteenth.
std::vector<Module> all_modules() {
  std::vector<Module> list = game_modules();
  for (const Module& m : program_modules()) list.push_back(m);
  list.push_back({"replay", nullptr, nullptr, add_replay_commands});
  list.push_back(autoplay_module());
  list.push_back(display_module());  // last: the window sees every other module's services
  return list;
}

// The standard commands go in before those of the modules, so each add_commands function works on
// a table that already holds them. Modules follow in list order, and those without commands are
// passed over.
void add_program_commands(const std::vector<Module>& modules, ScenarioCommands& table) {
  add_standard_commands(table);
  for (const Module& m : modules)
    if (m.add_commands) m.add_commands(table);
}

}  // namespace app
