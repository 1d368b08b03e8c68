// A scene file that sets a weapon or a control up in a way the kit cannot work with is refused
// when it is checked, with one line naming the file, the object and the field.

#include <string>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/scene_io/scene_library.h"

namespace kit {
namespace {

// A player whose one weapon has `weapon_fields` (JSON members) set.
std::string scene_with_weapon(const std::string& weapon_fields) {
  // The fields are spliced in straight after `"weapon_number": 1`, so the text must begin with a
  // comma or be empty. The weapon sits two levels below the ShooterPlayer, which gives it the path
  // FPS Player/Main Camera/Gun.
  return R"({"scene": "S", "objects": [
    {"name": "FPS Player", "components": [{"type": "CharacterMover"}, {"type": "ShooterPlayer"}],
     "children": [{"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraRig"}],
       "children": [{"name": "Gun", "components": [{"type": "Weapon", "weapon_number": 1)" +
         weapon_fields + R"(}]}]}]}]})";
}

struct Refusal {
  const char* fields;
  const char* line;  // what the refusal line holds
};

// Every Refusal runs as a test of its own, so one that fails doesn't keep the others from running.
class RefusedWeaponTest : public KitTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedWeaponTest, NamesTheObjectAndTheField) {
  eng::SceneLibrary library;
  EXPECT_FALSE(library.add_scene_text("bad.json", scene_with_weapon(GetParam().fields)));
  // One fault must give exactly one line. The assertion also guards the [0] below.
  ASSERT_EQ(library.errors().size(), 1u);
  EXPECT_NE(library.errors()[0].find(GetParam().line), std::string::npos) << library.errors()[0];
}

// Fields a case leaves out keep their defaults, which is where the 30 and 180 in the expected
// lines come from: 40 rounds exceed 30, and 500 exceed 180. The first case also sets magazine to
// 0, because the default magazine could break its own limit and add a second error. In the melee
// case the blow at 0.5 would come after the 0.2 swing is over, and the projectile case names an
// object of the scene where a template is needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWeaponTest,
    ::testing::Values(
        Refusal{R"(, "magazine_size": 0, "magazine": 0)",
                "bad.json: FPS Player/Main Camera/Gun: Weapon.magazine_size: must be at least 1, found 0"},
        Refusal{R"(, "magazine": 40)", "Gun: Weapon.magazine: must be 0 to magazine_size (30), found 40"},
        Refusal{R"(, "reserve": 500)", "Gun: Weapon.reserve: must be 0 to max_reserve (180)"},
        Refusal{R"(, "fire_rate": 0)", "Gun: Weapon.fire_rate: must be above 0"},
        Refusal{R"(, "pellets": 0)", "Gun: Weapon.pellets: must be at least 1"},
        Refusal{R"(, "spread": 90)", "Gun: Weapon.spread: must be 0 to 45 degrees"},
        Refusal{R"(, "hit_layers": [0, 40])", "Gun: Weapon.hit_layers: layers are 0 to 31, found 40"},
        Refusal{R"(, "melee_swing_delay": 0.2, "melee_delay": 0.5)", "Gun: Weapon.melee_delay"},
        Refusal{R"(, "projectile": "FPS Player")", "Gun: Weapon.projectile: must be a template"}));

TEST_F(KitTest, AWeaponAwayFromThePlayerAndTwoWeaponsOfOneNumberAreRefused) {
  eng::SceneLibrary library;
  // Stray is a root object, so there is no ShooterPlayer above it.
  EXPECT_FALSE(library.add_scene_text("loose.json", R"({"scene": "S", "objects": [
    {"name": "Stray", "components": [{"type": "Weapon"}]}]})"));
  ASSERT_EQ(library.errors().size(), 1u);
  EXPECT_NE(library.errors()[0].find("loose.json: Stray: Weapon.weapon_number: a weapon must sit under the player"),
            std::string::npos)
      << library.errors()[0];

  // A second library keeps the error about Stray out of the count below.
  eng::SceneLibrary twice;
  EXPECT_FALSE(twice.add_scene_text("twice.json", R"({"scene": "S", "objects": [
    {"name": "P", "components": [{"type": "ShooterPlayer"}], "children": [
      {"name": "A", "components": [{"type": "Weapon", "weapon_number": 2}]},
      {"name": "B", "components": [{"type": "Weapon", "weapon_number": 2}]}]}]})"));
  ASSERT_EQ(twice.errors().size(), 1u);
  // The clash is reported once, on the player that holds both weapons, and the line gives both
  // paths so that either can be renumbered.
  EXPECT_NE(
      twice.errors()[0].find("twice.json: P: ShooterPlayer.weapons: \"P/A\" and \"P/B\" have the same weapon number 2"),
      std::string::npos)
      << twice.errors()[0];
}

// The name is checked against the virtual buttons that exist, so a misspelt button is caught at
// loading and not left as a button that does nothing.
TEST_F(KitTest, ATouchButtonForAButtonThatDoesNotExistIsRefused) {
  eng::SceneLibrary library;
  EXPECT_FALSE(library.add_scene_text("touch.json", R"({"scene": "S", "objects": [
    {"name": "Pad", "components": [{"type": "TouchButton", "button": "Shoot"}]}]})"));
  ASSERT_EQ(library.errors().size(), 1u);
  EXPECT_NE(library.errors()[0].find("touch.json: Pad: TouchButton.button: no virtual button \"Shoot\""),
            std::string::npos)
      << library.errors()[0];
}

// The counterpart of the refusals: the same scene text with 5 rounds, within the default 30, and 6
// pellets is accepted.
TEST_F(KitTest, AWellMadeWeaponPasses) {
  eng::SceneLibrary library;
  EXPECT_TRUE(library.add_scene_text("good.json", scene_with_weapon(R"(, "magazine": 5, "pellets": 6)")))
      << (library.errors().empty() ? "" : library.errors()[0]);
}

}  // namespace
}  // namespace kit
