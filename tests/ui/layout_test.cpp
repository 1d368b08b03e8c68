// Screen rectangles: anchors, pivot and size in reference pixels, canvas scaling to the
// screen, local scale around the pivot, and the screen size the UI follows.
#include "ui_fixture.h"

namespace {

void expect_rect(const std::optional<eng::UiRect>& r, glm::vec2 lo, glm::vec2 hi, const std::string& what) {
  ASSERT_TRUE(r.has_value()) << what;
  EXPECT_NEAR(r->min.x, lo.x, 1e-3) << what;
  EXPECT_NEAR(r->min.y, lo.y, 1e-3) << what;
  EXPECT_NEAR(r->max.x, hi.x, 1e-3) << what;
  EXPECT_NEAR(r->max.y, hi.y, 1e-3) << what;
}

class Layout : public test::UiFixture {
 protected:
  // A 200x100 box hung from the canvas's upper-right corner, 10 reference pixels in.
  eng::Object* corner_badge(eng::Object* parent) {
    eng::Object* o = engine.create_object("Badge", parent);
    auto* r = o->add<eng::RectLayout>();
    r->anchor_min = r->anchor_max = glm::vec2(1.0f);
    r->pivot = glm::vec2(1.0f);
    r->size = {200, 100};
    r->position = {-10, -10};
    return o;
  }
};

TEST_F(Layout, AnchoredChildFollowsTheScreenSize) {
  eng::Object* badge = corner_badge(canvas());
  const struct {
    glm::vec2 screen;
    glm::vec2 lo, hi;
    const char* why;
  } cases[] = {
      {{1280, 720}, {1070, 610}, {1270, 710}, "reference size: one pixel per reference pixel"},
      {{2560, 1440}, {2140, 1220}, {2540, 1420}, "twice the size: everything doubles"},
      {{1920, 720}, {1710, 610}, {1910, 710}, "wider screen: scale by height, stays in the corner"},
      {{640, 720}, {535, 665}, {635, 715}, "narrower screen: scale by width (0.5)"},
  };
  for (const auto& c : cases) {
    ui->set_screen_size(c.screen);
    expect_rect(ui->screen_rect(*badge), c.lo, c.hi, c.why);
  }
}

TEST_F(Layout, StretchedChildInsetAndScaledParent) {
  eng::Object* c = canvas();
  eng::Object* panel = box("Panel", c, {100, 100}, {500, 300});  // 400x200
  eng::Object* fill = engine.create_object("Fill", panel);
  auto* r = fill->add<eng::RectLayout>();
  r->anchor_min = glm::vec2(0.0f);
  r->anchor_max = glm::vec2(1.0f);
  r->size = {-20, -20};
  expect_rect(ui->screen_rect(*fill), {110, 110}, {490, 290}, "inset by 10 on every side");

  eng::Object* bare = engine.create_object("Bare", panel);
  expect_rect(ui->screen_rect(*bare), {100, 100}, {500, 300}, "no RectLayout fills the parent");

  // Scale the panel by half around its centre pivot: children shrink with it.
  panel->get<eng::RectLayout>()->pivot = glm::vec2(0.5f);
  panel->get<eng::RectLayout>()->position = {300, 200};
  panel->transform().set_local_scale({0.5f, 0.5f, 1.0f});
  expect_rect(ui->screen_rect(*panel), {200, 150}, {400, 250}, "half size around the centre");
  expect_rect(ui->screen_rect(*fill), {205, 155}, {395, 245}, "the inset shrinks with the parent's scale");
}

TEST_F(Layout, ScaleZeroLeavesAnEmptyRectangle) {
  eng::Object* panel = box("Popup", canvas(), {100, 100}, {500, 300});
  panel->transform().set_local_scale(glm::vec3(0.0f));
  auto r = ui->screen_rect(*panel);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->size(), glm::vec2(0.0f));
  EXPECT_FALSE(r->contains(r->min)) << "an empty rectangle holds no point, not even its corner";
}

TEST_F(Layout, ScreenSizeComesFromInputUnlessSetOnTheUi) {
  eng::Object* badge = corner_badge(canvas());
  EXPECT_EQ(ui->screen_size(), glm::vec2(1280, 720));
  input->set_screen_size(2560, 1440);
  EXPECT_EQ(ui->screen_size(), glm::vec2(2560, 1440));
  expect_rect(ui->screen_rect(*badge), {2140, 1220}, {2540, 1420}, "from the input state");
  ui->set_screen_size({1280, 720});
  expect_rect(ui->screen_rect(*badge), {1070, 610}, {1270, 710}, "the UI's own size wins");
  ui->clear_screen_size();
  EXPECT_EQ(ui->screen_size(), glm::vec2(2560, 1440));
}

TEST_F(Layout, CanvasReferenceSizeChangesTheScale) {
  eng::Object* c = canvas();
  auto* cv = c->get<eng::Canvas>();
  cv->set_reference_width(640);
  cv->set_reference_height(360);
  EXPECT_FLOAT_EQ(cv->scale_factor({1280, 720}), 2.0f);
  expect_rect(ui->screen_rect(*corner_badge(c)), {860, 500}, {1260, 700}, "reference 640x360 on 1280x720");
  cv->set_reference_width(0);
  EXPECT_EQ(cv->reference_width(), 640) << "a zero reference size is refused";
  EXPECT_EQ(warnings_containing("reference width 0 refused"), 1);
}

TEST_F(Layout, NoCanvasAboveMeansNoRectangle) {
  eng::Object* loose = engine.create_object("Loose");
  loose->add<eng::RectLayout>();
  EXPECT_FALSE(ui->screen_rect(*loose).has_value());
}

TEST_F(Layout, APivotIsFoundOnScreenMovedThereAndTheSizeReadInReferencePixels) {
  eng::Object* badge = corner_badge(canvas());
  // At twice the reference size the badge's pivot (its upper-right corner) sits at
  // (2560 - 20, 1440 - 20); it measures 200 x 100 reference pixels whatever the screen.
  const glm::vec2 screen(2560, 1440);
  auto at = eng::pivot_on_screen(*badge, screen);
  ASSERT_TRUE(at.has_value());
  EXPECT_NEAR(at->x, 2540, 1e-3);
  EXPECT_NEAR(at->y, 1420, 1e-3);
  auto size = eng::layout_size(*badge, screen);
  ASSERT_TRUE(size.has_value());
  EXPECT_NEAR(size->x, 200, 1e-3);
  EXPECT_NEAR(size->y, 100, 1e-3);

  // Moving the pivot 100 screen pixels down is 50 reference pixels at this scale.
  ASSERT_TRUE(eng::move_pivot_to(*badge, {2540, 1320}, screen));
  EXPECT_NEAR(badge->get<eng::RectLayout>()->position.y, -60, 1e-3);
  EXPECT_NEAR(eng::pivot_on_screen(*badge, screen)->y, 1320, 1e-3);

  // A stretched panel is the anchor box plus its size; an object without a RectLayout cannot
  // be moved; nothing without a canvas above.
  eng::Object* panel = box("Panel", canvas("Second"), {0, 0}, {1280, 720});
  auto* l = panel->get<eng::RectLayout>();
  l->anchor_min = {0, 0};
  l->anchor_max = {1, 1};
  l->size = {-40, -20};
  EXPECT_NEAR(eng::layout_size(*panel, screen)->y, 700, 1e-3);
  eng::Object* bare = engine.create_object("Bare", panel);
  EXPECT_FALSE(eng::move_pivot_to(*bare, {0, 0}, screen));
  EXPECT_FALSE(eng::pivot_on_screen(*engine.create_object("Loose"), screen).has_value());
}

}  // namespace
