// The buttons of the menus and the match's panels fit every window the game supports: on each
// screen a panel shows (a full-window panel or pop-up, and each part of it the panel shows in
// turn: a tab, a map of levels), every button is at least ControlLayout::kMinimumPoints on each
// side (one point a pixel here), lies inside the window, and overlaps no other button of that
// screen. A pop-up's buttons are a screen of their own, over the panel it covers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/touch_kit/control_tuning.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"
#include "tests/app/launched_scene.h"

namespace app {
namespace {

std::string where(const eng::UiRect& r) {
  return "(" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) + ")-(" +
         std::to_string(static_cast<int>(r.max.x)) + "," + std::to_string(static_cast<int>(r.max.y)) + ")";
}

bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
  // Rectangles that only touch do not overlap (a pixel's share of rounding is allowed).
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 0.5f &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 0.5f;
}

std::string path_of(const eng::Object& o) { return o.parent() ? path_of(*o.parent()) + "/" + o.name() : o.name(); }

// A screen: a panel or pop-up over the whole window, below a canvas, holding buttons.
bool is_screen(const eng::Object& o) {
  if (o.get<eng::Canvas>() || !o.get<eng::ImageWidget>() || o.get<eng::ButtonWidget>()) return false;
  const eng::RectLayout* r = o.get<eng::RectLayout>();
  if (!r || r->anchor_min != glm::vec2(0.0f) || r->anchor_max != glm::vec2(1.0f)) return false;
  bool under_canvas = false;
  for (const eng::Object* p = o.parent(); p; p = p->parent()) under_canvas = under_canvas || p->get<eng::Canvas>();
  return under_canvas && o.get_in_children<eng::ButtonWidget>(true) != nullptr;
}

void collect(eng::Object& o, std::vector<eng::Object*>& out) {
  out.push_back(&o);
  for (eng::Object* c : o.children()) collect(*c, out);
}

// The buttons of `screen` that belong to it and not to a screen inside it.
void own_buttons(eng::Object& o, std::vector<eng::Object*>& out) {
  for (eng::Object* c : o.children()) {
    if (is_screen(*c)) continue;
    if (c->get<eng::ButtonWidget>()) out.push_back(c);
    own_buttons(*c, out);
  }
}

class PanelFit : public ::testing::TestWithParam<const char*> {};

TEST_P(PanelFit, ButtonsAreLargeEnoughInsideTheWindowAndClearOfEachOther) {
  eng::log().set_echo(false);
  LaunchedScene scene("pb-panel-fit-");
  ASSERT_EQ(scene.start(GetParam()), "");
  eng::Engine& engine = scene.engine();
  const auto frame = [&] { scene.frame(); };
  frame();

  std::vector<eng::Object*> all;
  for (eng::Object* root : engine.roots()) collect(*root, all);
  std::vector<eng::Object*> screens;
  for (eng::Object* o : all)
    if (is_screen(*o)) screens.push_back(o);
  ASSERT_GE(screens.size(), 3u) << GetParam();
  // What is shown and hidden below: the screens, what they hold and what holds them. Only these
  // are kept by pointer; the match removes objects of its own (finished one-shot sounds) meanwhile.
  std::map<eng::Object*, bool> designed;
  for (eng::Object* s : screens) {
    std::vector<eng::Object*> inside;
    collect(*s, inside);
    for (eng::Object* o : inside) designed.emplace(o, o->active_self());
    for (eng::Object* p = s->parent(); p; p = p->parent()) designed.emplace(p, p->active_self());
  }

  // Each screen as designed, and with each hidden part that holds buttons shown in turn.
  struct Showing {
    eng::Object* screen;
    eng::Object* part;
  };
  std::vector<Showing> showings;
  for (eng::Object* s : screens) {
    showings.push_back({s, nullptr});
    std::vector<eng::Object*> inside;
    collect(*s, inside);
    for (eng::Object* o : inside)
      if (o != s && !o->active_self() && !o->get<eng::ButtonWidget>() && !is_screen(*o) &&
          o->get_in_children<eng::ButtonWidget>(true)) {
        bool in_nested_screen = false;
        for (eng::Object* p = o->parent(); p && p != s; p = p->parent()) in_nested_screen |= is_screen(*p);
        if (!in_nested_screen) showings.push_back({s, o});
      }
  }

  const glm::ivec2 windows[] = {{540, 1170}, {1170, 540}, {1280, 720}, {844, 390}, {1920, 1080}, {2340, 1080}};
  size_t measured = 0;
  for (const glm::ivec2 window : windows) {
    engine.service<eng::Input>()->set_screen_size(window.x, window.y);
    for (const Showing& showing : showings) {
      for (auto& [o, active] : designed) o->set_active(active);
      for (eng::Object* p = showing.screen; p; p = p->parent()) p->set_active(true);
      if (showing.part) {
        // The part's siblings that hold buttons are its alternatives (the other tabs, maps).
        for (eng::Object* sibling : showing.part->parent()->children())
          if (sibling != showing.part && !sibling->get<eng::ButtonWidget>() &&
              sibling->get_in_children<eng::ButtonWidget>(true))
            sibling->set_active(false);
        for (eng::Object* p = showing.part; p != showing.screen; p = p->parent()) p->set_active(true);
      }
      frame();
      frame();
      const std::string setup = std::string(GetParam()) + " " + std::to_string(window.x) + "x" +
                                std::to_string(window.y) + " " + path_of(*showing.screen) +
                                (showing.part ? " showing " + showing.part->name() : "");
      const eng::UiSystem& ui = *engine.service<eng::UiSystem>();
      std::vector<eng::Object*> buttons;
      own_buttons(*showing.screen, buttons);
      std::vector<std::pair<eng::Object*, eng::UiRect>> shown;
      for (eng::Object* b : buttons)
        if (b->active())
          if (const auto r = ui.screen_rect(*b)) shown.emplace_back(b, *r);
      for (const auto& [b, r] : shown) {
        ++measured;
        EXPECT_GE(std::min(r.size().x, r.size().y), eng::ControlLayout::kMinimumPoints - 0.01f)
            << setup << ": " << b->name() << " is " << where(r);
        EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= static_cast<float>(window.x) + 0.5f &&
                    r.max.y <= static_cast<float>(window.y) + 0.5f)
            << setup << ": " << b->name() << " " << where(r) << " leaves the window";
      }
      for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(overlap(shown[i].second, shown[j].second))
              << setup << ": " << path_of(*shown[i].first) << " " << where(shown[i].second) << " overlaps "
              << path_of(*shown[j].first) << " " << where(shown[j].second);
    }
  }
  EXPECT_GT(measured, showings.size()) << "buttons were measured";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PanelFit, ::testing::Values("Menu", "PaintballArea01", "tutorial"),
                         [](const auto& scene) { return std::string(scene.param); });

}  // namespace
}  // namespace app
