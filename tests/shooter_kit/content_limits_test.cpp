// Content that would take the game down is refused when its scene is checked: counts beyond
// the bounds their field declares, and blueprints that copy themselves without end.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/engine/class_info.h"
#include "platform/scene_io/scene_library.h"
#include "platform/shooter_kit/weapon.h"

namespace kit {
namespace {

struct Bound {
  const char* component;  // a component entry, JSON
  const char* line;       // what the refusal line holds
};

class CountBoundTest : public KitTest, public ::testing::WithParamInterface<Bound> {};

TEST_P(CountBoundTest, ACountBeyondItsBoundIsRefusedWithOneLine) {
  eng::SceneLibrary library;
  EXPECT_FALSE(library.add_scene_text("counts.json", std::string(R"({"scene": "S", "objects": [
    {"name": "FPS Player", "components": [{"type": "CharacterMover"}, {"type": "ShooterPlayer"}],
     "children": [{"name": "Thing", "components": [)") + GetParam().component +
                                                         "]}]}]}"));
  ASSERT_EQ(library.errors().size(), 1u);
  EXPECT_NE(library.errors()[0].find(GetParam().line), std::string::npos) << library.errors()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountBoundTest,
    ::testing::Values(Bound{R"({"type": "ObjectPool", "size": 2147483647})",
                            "counts.json: FPS Player/Thing: ObjectPool.size: must be at most 1024, found 2147483647"},
                      Bound{R"({"type": "Weapon", "weapon_number": 1, "pellets": 2147483647})",
                            "FPS Player/Thing: Weapon.pellets: must be at most 64, found 2147483647"},
                      Bound{R"({"type": "Weapon", "weapon_number": 1, "magazine": 2147483647})",
                            "Weapon.magazine: must be at most 1000000"},
                      Bound{R"({"type": "Weapon", "weapon_number": 1, "max_reserve": 2147483647})",
                            "Weapon.max_reserve: must be at most 1000000"},
                      Bound{R"({"type": "AmmoGrant", "amount": 2147483647})",
                            "AmmoGrant.amount: must be at most 1000000"}));

TEST_F(KitTest, AWriteByNameBeyondTheBoundIsRefusedAndLeavesTheField) {
  // The scenario runner's `set` writes through the same declaration.
  make_player();
  eng::Weapon* gun = weapon("Gun", 1, true);
  ASSERT_NE(gun, nullptr);
  const eng::FieldInfo* pellets = gun->class_info().field("pellets");
  ASSERT_NE(pellets, nullptr);
  EXPECT_EQ(pellets->write(*gun, eng::Json(2147483647), nullptr), "must be at most 64, found 2147483647");
  EXPECT_EQ(pellets->write(*gun, eng::Json(0), nullptr), "must be at least 1, found 0");
  EXPECT_EQ(gun->pellets, 1);
  EXPECT_EQ(pellets->write(*gun, eng::Json(64), nullptr), "");
  EXPECT_EQ(gun->pellets, 64);
}

// The faults of a content folder holding these templates and one scene of these objects.
std::vector<std::string> refusals(const std::vector<std::pair<const char*, const char*>>& templates,
                                  const char* scene_objects = "") {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "scenes" / "templates");
  for (const auto& [file, text] : templates) std::ofstream(dir / "scenes" / "templates" / file) << text;
  std::ofstream(dir / "scenes" / "scene.json") << R"({"scene": "S", "objects": [)" << scene_objects << "]}";
  eng::SceneLibrary library;
  const bool loaded = library.load(dir);
  EXPECT_EQ(loaded, library.errors().empty()) << "a refusal fails the load";
  std::vector<std::string> out;
  // Messages name files by their full path; keep the file name.
  for (const std::string& e : library.errors()) out.push_back(e.substr(e.rfind('/', e.find(".json")) + 1));
  return out;
}

TEST_F(KitTest, ABlueprintThatCopiesItselfIsRefusedNamingTheCycle) {
  // A mine whose explosion effect is the mine's own template: every blast makes another mine.
  auto self = refusals({{"boom.json", R"({"template": "Boom", "object": {"name": "Boom", "children": [
      {"name": "Charge", "components": [{"type": "Mine", "explosion_effect": "template:Boom"}]}]}})"}});
  ASSERT_EQ(self.size(), 1u);
  EXPECT_EQ(self[0],
            "boom.json: Boom/Charge: Mine.explosion_effect: copies \"template:Boom\", whose copy would copy it again "
            "without end (template:Boom -> template:Boom)");

  // Two templates that copy each other.
  auto pair = refusals({{"a.json", R"({"template": "A", "object": {"name": "A", "components": [
          {"type": "ExplosiveProp", "explosion_effect": "template:B"}]}})"},
                        {"b.json", R"({"template": "B", "object": {"name": "B", "components": [
          {"type": "ObjectPool", "templates": [null, "template:A"]}]}})"}});
  ASSERT_EQ(pair.size(), 1u);
  EXPECT_NE(pair[0].find("a.json: A: ExplosiveProp.explosion_effect: copies \"template:B\", whose copy would copy it "
                         "again without end (template:B -> template:A -> template:B)"),
            std::string::npos)
      << pair[0];

  // A scene object whose effect is itself.
  auto scene =
      refusals({}, R"({"name": "Crate", "components": [{"type": "ExplosiveProp", "explosion_effect": "Crate"}]})");
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_NE(scene[0].find("scene.json: Crate: ExplosiveProp.explosion_effect: copies \"Crate\""), std::string::npos)
      << scene[0];
}

TEST_F(KitTest, BlueprintsThatCopyOthersWithoutReturningAreAccepted) {
  // A grenade whose mine shows an explosion, the explosion shown by two mines; a pool of both.
  auto ok = refusals(
      {{"fx.json", R"({"template": "Fx", "object": {"name": "Fx"}})"},
       {"grenade.json", R"({"template": "Grenade", "object": {"name": "Grenade", "components": [
          {"type": "Mine", "explosion_effect": "template:Fx"}], "children": [
          {"name": "Second", "components": [{"type": "Mine", "explosion_effect": "template:Fx"}]}]}})"}},
      R"({"name": "Pool", "components": [{"type": "ObjectPool", "templates": [null, "template:Fx", "template:Grenade"]}]})");
  EXPECT_TRUE(ok.empty()) << ok.front();
}

}  // namespace
}  // namespace kit
