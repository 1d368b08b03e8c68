// NPC and mine set-ups that lack what the kit needs are refused when the scene file is read,
// naming the file, the object and the field.

#include <gtest/gtest.h>

#include <string>

#include "npc_fixture.h"
#include "platform/scene_io/scene_library.h"

namespace {

// A scene with one NPC whose components are `components` (JSON), and a child part.
std::string scene_with(const std::string& components, const std::string& child_components = "[]") {
  // Each raw string breaks off right after "components": so both arguments must be whole JSON
  // arrays with their brackets. The nesting gives the paths that the refusals name: Squad/Guard
  // for the NPC and Squad/Guard/Head for its part.
  return R"({"scene": "Yard", "objects": [
    {"name": "Ground", "components": [{"type": "BoxCollider"}]},
    {"name": "Squad", "children": [
      {"name": "Guard", "layer": 13, "components": )" +
         components + R"(, "children": [{"name": "Head", "components": )" + child_components + R"(}]}]}]})";
}

const char* kAnimator = R"({"type": "StateAnimator", "parameters": ["Idle", "Walk", "Run", "Attacking"]})";

// `damage` stands for one component object, while `extra` follows the animator directly and so
// must begin with a comma when it isn't empty, as in `, {"type": "Mine", "radius": 0}`.
std::string npc_components(const std::string& damage = R"({"type": "NpcDamage"})", const std::string& extra = "") {
  return std::string("[") + damage + R"(, {"type": "NpcBrain"}, {"type": "NpcAttack"}, {"type": "NavAgent"}, )" +
         kAnimator + extra + "]";
}

class SetupCheck : public npc_test::KitTest {};

// Shows that the shared JSON passes when nothing is wrong with it, so a refusal in the next test
// comes from the fault put in and not from the builder.
TEST_F(SetupCheck, AWholeNpcIsAccepted) {
  eng::SceneLibrary library;
  EXPECT_TRUE(library.add_scene_text("yard.json",
                                     scene_with(npc_components(), R"([{"type": "BodyPartDamage", "head": true}])")))
      << (library.errors().empty() ? "" : library.errors().front());
}

TEST_F(SetupCheck, AFaultyNpcIsRefusedNamingObjectAndField) {
  struct Case {
    // Matched as a substring, so a case may leave out the file name or the end of the message.
    std::string scene;
    std::string line;
  };
  // The first seven faults lie on Guard and the last three on Head. The cases without a NavAgent,
  // an animator or "Walk" write their arrays by hand, because npc_components puts all of these in.
  // BodyPartDamage fails here only because Guard is empty; the same part passes above under a
  // Guard with NpcDamage.
  const Case cases[] = {
      {scene_with(npc_components(R"({"type": "NpcDamage", "hit_points": 0})")),
       "yard.json: Squad/Guard: NpcDamage.hit_points: an NPC needs hit points above 0"},
      {scene_with(npc_components(R"({"type": "NpcDamage", "death_delay": -1})")),
       "Squad/Guard: NpcDamage.death_delay:"},
      {scene_with(R"([{"type": "NpcDamage"}, {"type": "NpcBrain"}, {"type": "NpcAttack"}, )" + std::string(kAnimator) +
                  "]"),
       "Squad/Guard: NpcBrain: an NPC's AI needs a NavAgent on its object"},
      {scene_with(R"([{"type": "NpcDamage"}, {"type": "NpcBrain"}, {"type": "NpcAttack"}, {"type": "NavAgent"}])"),
       "Squad/Guard: NpcBrain.animator: no StateAnimator on the NPC or below it"},
      {scene_with(R"([{"type": "NpcDamage"}, {"type": "NpcBrain"}, {"type": "NpcAttack"}, {"type": "NavAgent"},
                     {"type": "StateAnimator", "parameters": ["Idle", "Run", "Attacking"]}])"),
       "Squad/Guard: NpcBrain.animator: the animator on \"Squad/Guard\" has no parameter \"Walk\""},
      {scene_with(npc_components(R"({"type": "NpcDamage"})", R"(, {"type": "Mine", "radius": 0})")),
       "Squad/Guard: Mine.radius:"},
      {scene_with(npc_components(R"({"type": "NpcDamage", "ragdoll_bodies": [null]})")),
       "Squad/Guard: NpcDamage.ragdoll_bodies: element 0 names no rigid body"},
      {scene_with(R"([])", R"([{"type": "BodyPartDamage"}])"), "Squad/Guard/Head: BodyPartDamage.npc:"},
      {scene_with(npc_components(), R"([{"type": "NpcAttack", "accuracy_near": 1.5}])"),
       "Squad/Guard/Head: NpcAttack.accuracy_near:"},
      {scene_with(npc_components(), R"([{"type": "NavAgent", "speed": 0}])"),
       "Squad/Guard/Head: NavAgent.speed: must be above 0"},
  };
  for (const Case& c : cases) {
    // A new library for each case, so that front() can't return an error left by the case before.
    eng::SceneLibrary library;
    EXPECT_FALSE(library.add_scene_text("yard.json", c.scene)) << c.line;
    // Stops the test here, since front() on an empty list is undefined. The cases after it then
    // don't run.
    ASSERT_FALSE(library.errors().empty()) << c.line;
    // Compares the first error only. Further errors are allowed, but the wanted one has to be
    // reported first.
    EXPECT_NE(library.errors().front().find(c.line), std::string::npos)
        << "wanted: " << c.line << "\nfound:  " << library.errors().front();
  }
}

}  // namespace
