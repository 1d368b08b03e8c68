#include "flow/flow_module.h"

#include "flow/level_selection.h"
#include "flow/loading.h"
#include "flow/main_menu.h"
#include "flow/scene_fade.h"
#include "flow/scene_loader.h"
#include "flow/total_coins.h"
#include "platform/engine/statics.h"

namespace game {

void register_flow_module() {
  eng::register_class<TotalCoins>();
  eng::register_class<MainMenu_Script>();
  eng::register_class<SceneFadeInOut>();
  eng::register_class<Loading>();
  eng::register_class<LevelSelection_Script>();
  eng::register_class<SceneLoader>();

  auto& s = eng::statics();
  s.add<eng::Ref<TotalCoins>>("TotalCoins.staticInstance", &TotalCoins::staticInstance, {});
  s.add<int32_t>("MainMenu_Script.counter", &MainMenu_Script::counter, 0);
  s.add<bool>("SceneFadeInOut.endStarting", &SceneFadeInOut::endStarting, false);
}

}  // namespace game
