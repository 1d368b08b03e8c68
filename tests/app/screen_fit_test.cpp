// The match's controls fit every window the game supports: at each window size (phones held
// either way, the desktop's default), for either hand and every control size the settings
// offer, each on-screen control is at least ControlLayout::kMinimumPoints across (7 mm, one
// point a pixel here), no two controls overlap, and none lies under a read-out of the match
// screen (the clock, the tally, the ammunition, the health bar, the video offer, the corner
// buttons, the tutorial's look hint) or under the window's frame-rate line, which keeps off the
// read-outs too.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/advert_screen.h"
#include "names/scene_names.h"
#include "names/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/touch_kit/control_tuning.h"
#include "platform/touch_kit/touch_control.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/ui_system.h"
#include "tests/app/launched_scene.h"

namespace app {
namespace {

struct Placed {
  std::string name;
  eng::UiRect rect;
};

bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
  return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
         std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

std::string where(const eng::UiRect& r) {
  return "(" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) + ")-(" +
         std::to_string(static_cast<int>(r.max.x)) + "," + std::to_string(static_cast<int>(r.max.y)) + ")";
}

void collect(eng::Object& o, std::vector<eng::Object*>& out) {
  out.push_back(&o);
  for (eng::Object* c : o.children()) collect(*c, out);
}

// The read-outs of the match screen, by object name.
const char* const kReadouts[] = {"TimeText",  "EnemiesLabel", "EnemiesText",     "AmmoText", "WeaponText",
                                 "HealthBar", "HealthText",   "WatchVideoOffer", "LookHint", "infoText"};

class ScreenFit : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenFit, ControlsAreLargeEnoughAndClearOfEachOtherAndTheReadouts) {
  eng::log().set_echo(false);
  LaunchedScene scene("pb-screen-fit-");
  ASSERT_EQ(scene.start(GetParam()), "");
  GameSession& session = scene.session();
  eng::Engine& engine = scene.engine();
  const auto frame = [&] { scene.frame(); };
  frame();
  // Every object of the scene now (effects and shots come and go between frames).
  const auto everything = [&] {
    std::vector<eng::Object*> all;
    for (eng::Object* root : engine.roots()) collect(*root, all);
    return all;
  };
  // The tutorial hides most controls and the look hint until their lesson: all are shown here.
  for (eng::Object* o : everything())
    if (o->get<eng::TouchControl>() || o->name() == "LookHint") o->set_active(true);

  const glm::ivec2 windows[] = {{540, 1170}, {1170, 540}, {1280, 720}, {844, 390}, {1920, 1080}, {2340, 1080}};
  for (const glm::ivec2 window : windows) {
    for (const int left_handed : {0, 1}) {
      for (const int size : {80, 100, 120}) {
        engine.service<eng::Input>()->set_screen_size(window.x, window.y);
        session.store().set_int(game::keys::kLeftHanded, left_handed);
        session.store().set_int(game::keys::kControlSize, size);
        frame();
        frame();
        const std::string setup = std::string(GetParam()) + " " + std::to_string(window.x) + "x" +
                                  std::to_string(window.y) + (left_handed ? " left-handed" : "") + " at " +
                                  std::to_string(size) + "%";
        const eng::UiSystem& ui = *engine.service<eng::UiSystem>();
        std::vector<Placed> controls, readouts;
        for (eng::Object* o : everything()) {
          if (!o->active()) continue;
          const auto rect = ui.screen_rect(*o);
          if (!rect) continue;
          auto* control = o->get<eng::TouchControl>();
          if (control && !o->get<eng::TouchPad>()) controls.push_back({o->name(), *rect});
          if (std::find(std::begin(kReadouts), std::end(kReadouts), o->name()) != std::end(kReadouts))
            readouts.push_back({o->name(), *rect});
          // The match's corner buttons are read-outs the controls must keep clear of.
          if (o->name() == game::names::kPauseButton ||
              (o->name() == game::names::kSettingPanel && o->get<eng::ButtonWidget>()))
            readouts.push_back({o->name(), *rect});
        }
        ASSERT_GE(controls.size(), 8u) << setup;
        const float minimum = eng::ControlLayout::kMinimumPoints;
        for (const Placed& c : controls)
          EXPECT_GE(std::min(c.rect.size().x, c.rect.size().y), minimum - 0.01f)
              << setup << ": " << c.name << " is " << where(c.rect);
        for (size_t i = 0; i < controls.size(); ++i) {
          for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(controls[i].rect, controls[j].rect))
                << setup << ": " << controls[i].name << " " << where(controls[i].rect) << " overlaps "
                << controls[j].name << " " << where(controls[j].rect);
          for (const Placed& r : readouts)
            EXPECT_FALSE(overlap(controls[i].rect, r.rect))
                << setup << ": " << controls[i].name << " " << where(controls[i].rect) << " lies under " << r.name
                << " " << where(r.rect);
          // Inside the window.
          EXPECT_TRUE(controls[i].rect.min.x >= 0 && controls[i].rect.min.y >= 0 &&
                      controls[i].rect.max.x <= static_cast<float>(window.x) &&
                      controls[i].rect.max.y <= static_cast<float>(window.y))
              << setup << ": " << controls[i].name << " " << where(controls[i].rect) << " leaves the window";
        }
        const eng::UiRect fps = frontend::fps_readout_box(glm::vec2(window));
        for (const Placed& r : readouts)
          EXPECT_FALSE(overlap(fps, r.rect))
              << setup << ": the frame-rate line " << where(fps) << " lies over " << r.name << " " << where(r.rect);
        for (const Placed& c : controls)
          EXPECT_FALSE(overlap(fps, c.rect)) << setup << ": the frame-rate line lies over " << c.name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenFit, ::testing::Values("PaintballArea01", "tutorial"),
                         [](const auto& scene) { return std::string(scene.param); });

}  // namespace
}  // namespace app
