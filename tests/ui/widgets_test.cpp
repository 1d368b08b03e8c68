// Widget fields as scene data and the scenario runner see them: names in the reflection
// table, fill amounts kept inside 0..1, and alignment and fill method names checked.
#include <cmath>
#include <limits>

#include "ui_fixture.h"

#include "platform/ui/picture_widget.h"

namespace {

class Widgets : public test::UiFixture {};

TEST_F(Widgets, FillAmountIsClampedOnEveryWrite) {
  auto* image = box("Bar", canvas(), {0, 0}, {100, 10})->add<eng::ImageWidget>();
  const eng::FieldInfo* field = eng::ImageWidget::static_class().field("fill_amount");
  ASSERT_NE(field, nullptr);
  const struct {
    float written;
    float stored;
    bool warns;
  } cases[] = {
      {0.25f, 0.25f, false},
      {0.0f, 0.0f, false},
      {1.0f, 1.0f, false},
      {-0.5f, 0.0f, true},
      {1.5f, 1.0f, true},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
      {std::numeric_limits<float>::infinity(), 1.0f, true},
  };
  for (const auto& c : cases) {
    for (bool through_table : {false, true}) {
      eng::log().clear();
      image->set_fill_amount(0.5f);
      if (through_table) {
        // NaN and infinity cannot be written as JSON numbers; the runner only writes finite values.
        if (!std::isfinite(c.written)) continue;
        ASSERT_EQ(field->write(*image, eng::Json(c.written), nullptr), "");
      } else {
        image->set_fill_amount(c.written);
      }
      EXPECT_FLOAT_EQ(image->fill_amount(), c.stored) << c.written;
      EXPECT_FLOAT_EQ(field->read(*image).get<float>(), c.stored);
      EXPECT_EQ(warnings_containing("'Canvas/Bar': fill amount"), c.warns ? 1 : 0) << c.written;
    }
  }
}

TEST_F(Widgets, AlignmentNamesRoundTripAndOthersAreRefused) {
  auto* text = box("Label", canvas(), {0, 0}, {100, 10})->add<eng::TextWidget>();
  const eng::FieldInfo* field = eng::TextWidget::static_class().field("alignment");
  ASSERT_NE(field, nullptr);
  for (const char* name : {"upper_left", "upper_center", "upper_right", "middle_left", "middle_center", "middle_right",
                           "lower_left", "lower_center", "lower_right"}) {
    ASSERT_EQ(field->write(*text, eng::Json(name), nullptr), "") << name;
    EXPECT_EQ(field->read(*text), eng::Json(name));
  }
  text->alignment = eng::TextAlignment::MiddleCenter;
  for (const eng::Json& bad : {eng::Json("center"), eng::Json("Upper_Left"), eng::Json(""), eng::Json(4)}) {
    EXPECT_FALSE(field->write(*text, bad, nullptr).empty()) << bad.dump();
    EXPECT_EQ(text->alignment, eng::TextAlignment::MiddleCenter) << "a refused write keeps the old value";
  }
  EXPECT_NE(field->write(*text, eng::Json("centre"), nullptr).find("unknown alignment \"centre\""), std::string::npos);
}

TEST_F(Widgets, FillMethodNamesRoundTripAndOthersAreRefused) {
  auto* image = box("Timer", canvas(), {0, 0}, {10, 10})->add<eng::ImageWidget>();
  const eng::FieldInfo* field = eng::ImageWidget::static_class().field("fill_method");
  for (const char* name : {"none", "horizontal", "vertical", "radial"}) {
    ASSERT_EQ(field->write(*image, eng::Json(name), nullptr), "") << name;
    EXPECT_EQ(field->read(*image), eng::Json(name));
  }
  EXPECT_FALSE(field->write(*image, eng::Json("circular"), nullptr).empty());
  // The last name accepted above was "radial", so still finding it here shows that the refused
  // "circular" left the field alone.
  EXPECT_EQ(image->fill_method, eng::FillMethod::Radial);
}

// The scenario runner and scene files reach widgets by class and field name.
TEST_F(Widgets, ClassesAndFieldsAreReachableByName) {
  const std::pair<const char*, std::vector<const char*>> table[] = {
      {"Canvas", {"enabled", "reference_width", "reference_height"}},
      {"RectLayout", {"anchor_min", "anchor_max", "pivot", "size", "position"}},
      {"TextWidget", {"enabled", "text", "color", "font_size", "alignment", "raycast_target"}},
      {"ImageWidget", {"enabled", "color", "fill_amount", "fill_method", "texture", "raycast_target"}},
      {"PictureWidget", {"enabled", "texture", "color", "raycast_target"}},
      {"ButtonWidget", {"enabled", "interactable", "bindings", "target_graphic"}},
  };
  for (const auto& [cls, fields] : table) {
    const eng::ClassInfo* info = eng::classes().find(cls);
    ASSERT_NE(info, nullptr) << cls;
    EXPECT_TRUE(info->can_make()) << cls;
    for (const char* f : fields) EXPECT_NE(info->field(f), nullptr) << cls << "." << f;
  }
  EXPECT_NE(eng::classes().find("ButtonWidget")->method("press"), nullptr);

  // Written and read through the table, as `set`, `expect text` and `expect color` do.
  eng::Object* o = box("Clock", canvas(), {0, 0}, {100, 20});
  // Adding by ClassInfo returns a plain Component, so its fields are reached through class_info.
  // The typed get below then shows that the table writes landed in the real members.
  eng::Component* text = o->add(*eng::classes().find("TextWidget"));
  const eng::ClassInfo& info = text->class_info();
  ASSERT_EQ(info.field("text")->write(*text, eng::Json("08:00"), nullptr), "");
  ASSERT_EQ(info.field("color")->write(*text, eng::Json::parse("[1, 0, 0, 1]"), nullptr), "");
  EXPECT_EQ(o->get<eng::TextWidget>()->text, "08:00");
  EXPECT_EQ(o->get<eng::TextWidget>()->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(info.field("raycast_target")->read(*text), eng::Json(false)) << "texts let presses through by default";
  // Nothing has written the icon's raycast_target, so this reads its default, the opposite of a
  // text's.
  eng::Component* image = box("Icon", o, {0, 0}, {1, 1})->add(*eng::classes().find("ImageWidget"));
  EXPECT_EQ(image->class_info().field("raycast_target")->read(*image), eng::Json(true));
}

}  // namespace
