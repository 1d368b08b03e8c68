/*
 * Waits out a short delay, then picks one scene to load from the saved tutorial mark, the current
 * scene and the chosen arena. The routine runs from on_start on the first showing; later showings
 * start it only while rearm_ is set. return_to_menu sets that flag before it hides the panel and
 * on_enable uses it up, so one failed load gives one new run.
 */
#include "game/flow/loading.h"

#include <string>

#include "config/build_settings.h"
#include "game/ads/ad_network.h"
#include "game/common/panels.h"
#include "game/common/scene_routes.h"
#include "game/shop/player_selection.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

ENG_DESCRIBE(Loading, b) { b.field(ENG_NAME(gos_Menu)); }

namespace {
// An empty name, which an arena outside the table gives, fails before the scene source is asked. A
// null source counts as having no scenes.
bool scene_exists(const eng::Engine& e, const std::string& name) {
  return !name.empty() && e.scene_source() && e.scene_source()->has_scene(name);
}
}  // namespace

void Loading::on_start() { start_routine(load_routine()); }

void Loading::on_enable() {
  if (!rearm_) return;
  rearm_ = false;
  start_routine(load_routine());
}

eng::Routine Loading::load_routine() {
  ads::video_ads().initialize(settings::kVideoGameId, false);
  co_await eng::wait_seconds(kWaitSeconds);

  eng::Engine& e = engine();
  // Read after the wait, so the arena chosen by then is the one loaded.
  const int arena = PlayerSelection_Script::BIKEIndex;
  bool nothing_loaded = false;
  if (eng::store().get_string(keys::kTutorial) == keys::kTutorialWatched) {
    if (flow::is_menu_scene(e.scene_name())) {
      const std::string scene = flow::arena_scene(arena);
      if (scene_exists(e, scene)) {
        e.load_scene(scene);
        ads::video_ads().show();
      } else {
        eng::log_warning("Loading: arena " + std::to_string(arena) + " has no scene (" +
                         (scene.empty() ? std::string("outside the arena table") : "\"" + scene + "\" is not shipped") +
                         "); back to the main menu");
        nothing_loaded = true;
      }
    }
  } else if (scene_exists(e, names::kTutorialScene)) {
    e.load_scene(names::kTutorialScene);
  } else {
    eng::log_warning("Loading: there is no \"tutorial\" scene; back to the main menu");
    nothing_loaded = true;
  }
  e.time().set_scale(1.0f);
  eng::log_info(flow::arena_log_line(arena));
  // Done last, because it may switch off the object this routine runs on.
  if (nothing_loaded) return_to_menu();
}

void Loading::return_to_menu() {
  rearm_ = true;
  if (gos_Menu) {
    set_shown(gos_Menu, true);
    object().set_active(false);
  } else if (engine().scene_source() && engine().scene_source()->has_scene(names::kMenuScene)) {
    engine().load_scene(names::kMenuScene);
  }
}

}  // namespace game
