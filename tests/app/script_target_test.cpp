// The syntax of targets: NAME, NAME@PARENT, @Class, @Class.field[K], each of the last two on a
// named object (@Class.field@NAME), #TAG, and malformed ones.

#include <gtest/gtest.h>

#include "scenario/script_target.h"

namespace app {
namespace {

using Kind = Target::Kind;

// Checks how parse_target splits the text that names an object, a class, one of its fields or a
// tag, and which texts it refuses and why. A row holds the text and the parts expected from it,
// and one loop compares them all, so the parts a form doesn't use are checked to be empty too.
// Names of static fields have a separate check, is_static_name.
struct Case {
  const char* text;
  Kind kind;
  // For the class forms this is the class, and for a tag the text after `#`.
  const char* name;
  // Filled for NAME@PARENT alone, which splits at the last `@`: `a@b@Canvas` is `a@b` under
  // `Canvas`. Class forms split at the first `@` after the leading one instead.
  const char* parent;
  const char* field;
  int index;  // -1: none
  // The object named after the second `@`, kept as written: `#Flash` with its `#`, `Head@Enemy`
  // unsplit.
  const char* owner = "";
};

TEST(ParseTarget, ReadsEveryForm) {
  const Case cases[] = {
      {"Play", Kind::Name, "Play", "", "", -1},
      {"Main Camera", Kind::Name, "Main Camera", "", "", -1},
      {"Door@Right", Kind::NameUnder, "Door", "Right", "", -1},
      {"a@b@Canvas", Kind::NameUnder, "a@b", "Canvas", "", -1},
      {"@GuiController", Kind::Class, "GuiController", "", "", -1},
      {"@GuiController.timeText", Kind::ClassField, "GuiController", "", "timeText", -1},
      {"@LevelSelection_Script.de_aztec_UnLockedButton[2]", Kind::ClassField, "LevelSelection_Script", "",
       "de_aztec_UnLockedButton", 2},
      {"@A.b[0]", Kind::ClassField, "A", "", "b", 0},
      {"@A.b[15]", Kind::ClassField, "A", "", "b", 15},
      {"@MineDefuse@MineRadiusCollider", Kind::Class, "MineDefuse", "", "", -1, "MineRadiusCollider"},
      {"@MineDefuse.explodeCounter@MineRadiusCollider", Kind::ClassField, "MineDefuse", "", "explodeCounter", -1,
       "MineRadiusCollider"},
      {"@A.b[3]@FPS Player", Kind::ClassField, "A", "", "b", 3, "FPS Player"},
      {"@NpcDamage.hit_points@#Flash", Kind::ClassField, "NpcDamage", "", "hit_points", -1, "#Flash"},
      {"@A.b@Head@Enemy", Kind::ClassField, "A", "", "b", -1, "Head@Enemy"},
      {"#Flash", Kind::Tag, "Flash", "", "", -1},
      {"#Player Spawn", Kind::Tag, "Player Spawn", "", "", -1},
  };
  for (const Case& c : cases) {
    std::string error;
    auto t = parse_target(c.text, error);
    ASSERT_TRUE(t) << c.text << ": " << error;
    EXPECT_EQ(t->kind, c.kind) << c.text;
    EXPECT_EQ(t->name, c.name) << c.text;
    EXPECT_EQ(t->parent, c.parent) << c.text;
    EXPECT_EQ(t->field, c.field) << c.text;
    // No index and `[0]` must stay apart, so a missing one is read as -1, a value that can't be
    // written: `[-1]` is refused.
    EXPECT_EQ(t->index.value_or(-1), c.index) << c.text;
    EXPECT_EQ(t->owner, c.owner) << c.text;
    EXPECT_EQ(t->written, c.text);
  }
}

TEST(ParseTarget, RefusesMalformedTargetsWithAReason) {
  // `[+1]` is refused although it reads as a number. What follows the second `@` must itself name
  // an object, so a bare `#` or another `@Other` is refused there.
  const std::pair<const char*, const char*> cases[] = {
      {"", "empty target"},
      {"#", "names no tag"},
      {"@", "needs a class name"},
      {"@.field", "needs a class name"},
      {"@9Class", "needs a class name"},
      {"@Class.", "needs a field name"},
      {"@Class.field[]", "whole number"},
      {"@Class.field[x]", "whole number"},
      {"@Class.field[-1]", "whole number"},
      {"@Class.field[+1]", "whole number"},
      {"@Class.field[1", "must end with ]"},
      {"@Class.field[1]x", "must end with ]"},
      {"@Class.a.b", "needs a field name"},
      {"Door@", "both sides of @"},
      {"@Class.field@", "object after the second @"},
      {"@Class@", "object after the second @"},
      {"@Class@#", "object after the second @"},
      {"@Class.field@@Other", "object after the second @"},
      {"@@Zone", "needs a class name"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(parse_target(text, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
  }
}

// Exactly one dot, with a name on both sides of it.
TEST(StaticName, IsClassDotField) {
  EXPECT_TRUE(is_static_name("GuiController.gameOver"));
  EXPECT_TRUE(is_static_name("PlayerSelection_Script.BIKEIndex"));
  EXPECT_FALSE(is_static_name("GuiController"));
  EXPECT_FALSE(is_static_name("GuiController."));
  EXPECT_FALSE(is_static_name(".gameOver"));
  EXPECT_FALSE(is_static_name("Gui Controller.gameOver"));
  EXPECT_FALSE(is_static_name("A.b.c"));
}

}  // namespace
}  // namespace app
