// State animators: boolean parameters, unknown names, and the state the parameters select.
#include <gtest/gtest.h>

#include "platform/animation/animation_module.h"
#include "platform/animation/state_animator.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using eng::StateAnimator;

// An animator with five booleans and a list of rules, each pairing a parameter with the state it
// selects. Rule order is priority: "Shame" beats "Attacking", and "Idle" comes last. The tests
// step no frames, because current_state() reflects set_bool() at once.
class Animator : public ::testing::Test {
 protected:
  Animator() {
    eng::register_animation_module();
    eng::log().clear();
    npc = engine.create_object("Soldier_2")->add<StateAnimator>();
    npc->set_parameters({{"Idle", true}, {"Walk", false}, {"Run", false}, {"Attacking", false}, {"Shame", false}});
    npc->states = {{"Shame", "Shame"}, {"Attacking", "Attack"}, {"Run", "Run"}, {"Walk", "Walk"}, {"Idle", "Idle"}};
    npc->default_state = "Idle";
  }
  eng::Engine engine;
  StateAnimator* npc = nullptr;
};

TEST_F(Animator, BooleansKeepTheirValuesAndStartAtTheirDefaults) {
  EXPECT_TRUE(npc->get_bool("Idle"));
  EXPECT_FALSE(npc->get_bool("Shame"));
  npc->set_bool("Attacking", false);
  npc->set_bool("Idle", false);
  npc->set_bool("Shame", true);
  EXPECT_FALSE(npc->get_bool("Idle"));
  EXPECT_TRUE(npc->get_bool("Shame"));
  EXPECT_FALSE(npc->get_bool("Attacking"));
  // Setting known parameters logs nothing, even where the value does not change, as for
  // "Attacking".
  EXPECT_EQ(eng::log().lines().size(), 0u);
}

TEST_F(Animator, UnknownParametersWarnOnceSetNothingAndReadFalse) {
  npc->set_bool("Jump", true);
  EXPECT_FALSE(npc->get_bool("Jump"));
  EXPECT_FALSE(npc->has_parameter("Jump")) << "setting does not invent a parameter";
  // The set, the get and the has_parameter call all named "Jump", yet together they leave one
  // line.
  EXPECT_EQ(eng::log().count("no parameter \"Jump\""), 1);
  EXPECT_EQ(npc->parameters().size(), 5u);
}

TEST_F(Animator, TheFirstRuleWhoseParameterIsTrueSelectsTheState) {
  struct Case {
    std::vector<const char*> on;
    const char* state;
  };
  // The order of names within a case does not matter, only the order of the rules: with "Idle" and
  // "Attacking" on, the "Attacking" rule is reached first and gives "Attack". With nothing on,
  // default_state answers.
  const Case cases[] = {
      {{}, "Idle"},
      {{"Idle"}, "Idle"},
      {{"Walk", "Idle"}, "Walk"},
      {{"Run", "Walk"}, "Run"},
      {{"Idle", "Attacking"}, "Attack"},
      {{"Attacking", "Shame"}, "Shame"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case switched on; a parameter left true could win over the ones
    // under test.
    for (const auto& p : npc->parameters()) npc->set_bool(p.name, false);
    for (const char* name : c.on) npc->set_bool(name, true);
    EXPECT_EQ(npc->current_state(), c.state) << c.on.size() << " parameters on, expecting " << c.state;
  }
  npc->states.push_back({"Missing", "Nowhere"});
  // With all known parameters off, the search runs on to the new last rule; that one cannot match
  // either, so the default is used.
  for (const auto& p : npc->parameters()) npc->set_bool(p.name, false);
  EXPECT_EQ(npc->current_state(), "Idle") << "a rule on an unknown parameter never matches";
}

TEST_F(Animator, FieldsCarryParametersRulesAndAReadOnlyState) {
  auto* character = engine.create_object("character")->add<StateAnimator>();
  const eng::ClassInfo& info = character->class_info();
  // Returns the field's error text, empty when the value was taken.
  auto write = [&](const char* field, const char* json) {
    return info.field(field)->write(*character, eng::Json::parse(json), nullptr);
  };
  // A bare name declares a parameter that starts false; the object form also gives its starting
  // value.
  EXPECT_EQ(write("parameters", R"(["IDleWalk", {"name": "IDleRun", "value": true}, "BombFixing"])"), "");
  EXPECT_EQ(write("states", R"([{"parameter": "BombFixing", "state": "Fixing"},
                                {"parameter": "IDleRun", "state": "Running"}])"),
            "");
  EXPECT_EQ(info.field("default_state")->write(*character, "Walking", nullptr), "");
  EXPECT_TRUE(character->get_bool("IDleRun"));
  EXPECT_FALSE(character->get_bool("IDleWalk"));

  const eng::FieldInfo* state = info.field("current_state");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->read(*character), "Running");
  // "IDleRun" is still true, but the "BombFixing" rule stands first in the list and now wins.
  character->set_bool("BombFixing", true);
  EXPECT_EQ(state->read(*character), "Fixing");
  EXPECT_NE(state->write(*character, "Walking", nullptr), "") << "the state follows the parameters";
  EXPECT_EQ(character->current_state(), "Fixing");
  EXPECT_EQ(info.field("parameters")->read(*character)[1], eng::Json::parse(R"({"name": "IDleRun", "value": true})"));

  // Values are not converted: the number 1 is refused where a boolean belongs, and so is a rule
  // that names no state.
  EXPECT_NE(write("parameters", R"([{"name": "A", "value": 1}])"), "");
  EXPECT_NE(write("states", R"([{"parameter": "A"}])"), "");

  eng::Object* copy = engine.copy(character->object());
  auto* copied = copy->get<StateAnimator>();
  // "BombFixing" was declared false and set later, so the copy carries the current value, not the
  // starting one.
  EXPECT_TRUE(copied->get_bool("BombFixing")) << "a copy takes the values";
  EXPECT_EQ(copied->current_state(), "Fixing");
}

}  // namespace
