// Copies of templates: deep copies with fields, references inside the copy remapped into it.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "probe.h"

using test::Probe;

namespace {

// Builds templates and live objects, copies them through the engine, and compares each copy with
// its original by fields, flags and where its references point. Probe records whether lifecycle
// steps have run, which tells a dormant template from a live copy. Breeder copies from inside a
// frame step, where a budget applies, while the other tests copy between steps.
TEST(Copy, DeepCopyRemapsInnerReferencesAndKeepsOuterOnes) {
  eng::Engine engine;
  eng::Object* outside = engine.create_object("Outside");
  eng::Object* tmpl = engine.create_template("Enemy");
  tmpl->set_tag("Flash");
  tmpl->set_layer(13);
  eng::Object* gun = engine.create_object("Gun", tmpl);
  auto* brain = tmpl->add<Probe>();
  brain->label = "brain";
  brain->counter = 7;
  brain->buddy = gun;
  auto* gun_probe = gun->add<Probe>();
  gun_probe->buddy = outside;

  EXPECT_EQ(engine.find("Enemy"), nullptr) << "templates are not found";
  EXPECT_EQ(engine.find_tagged("Flash"), nullptr);
  // A full step gives the template's Probe the chance to start, so the next check means more than
  // that no frame has run yet.
  engine.step_frame(1.0f / 60);
  EXPECT_EQ(brain->started(), false) << "templates run no lifecycle";

  eng::Object* copy = engine.copy(*tmpl, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tag(), "Flash");
  EXPECT_EQ(copy->layer(), 13);
  EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
  auto* copied_brain = copy->get<Probe>();
  ASSERT_NE(copied_brain, nullptr);
  EXPECT_NE(copied_brain, brain);
  EXPECT_EQ(copied_brain->label, "brain");
  EXPECT_EQ(copied_brain->counter, 7);
  eng::Object* copied_gun = copy->child("Gun");
  ASSERT_NE(copied_gun, nullptr);
  EXPECT_EQ(copied_brain->buddy.get(), copied_gun) << "inner reference points into the copy";
  EXPECT_EQ(copied_gun->get<Probe>()->buddy.get(), outside) << "outer reference keeps its target";
  // Template and copy now carry the same tag, and the search must return the copy.
  EXPECT_EQ(engine.find_tagged("Flash"), copy);
  EXPECT_TRUE(copied_brain->created());
}

TEST(Copy, CopyOfALiveObjectKeepsItsActiveFlagAndDisabledBehaviours) {
  eng::Engine engine;
  eng::Object* original = engine.create_object("Crate");
  auto* p = original->add<Probe>();
  p->set_enabled(false);
  eng::Object* copy = engine.copy(*original);
  EXPECT_FALSE(copy->get<Probe>()->enabled());
  // Switched off only after the first copy, so the second is taken from an original that is both
  // inactive and disabled.
  original->set_active(false);
  eng::Object* hidden = engine.copy(*original);
  EXPECT_FALSE(hidden->active_self());
  EXPECT_FALSE(hidden->get<Probe>()->created());
}

TEST(Copy, TemplatesGoWithTheSceneUnlessKept) {
  eng::Engine engine;
  // Held through Ref because the load may destroy the object: a Ref then tests false, where a raw
  // pointer would dangle.
  eng::Ref<eng::Object> t(engine.create_template("Temp"));
  eng::Ref<eng::Object> kept(engine.create_template("Kept"));
  engine.keep_across_loads(kept.get());
  EXPECT_FALSE(engine.load_scene_now(""));  // no scene source: nothing is built, the scene unloads
  EXPECT_FALSE(t);
  EXPECT_TRUE(kept);
  EXPECT_EQ(engine.find_template("Kept"), kept.get());
}

}  // namespace

// Copies its blueprint `per_frame` times in each frame step, as an effect that spawns effects.
class Breeder : public eng::Behaviour {
  ENG_CLASS(Breeder, eng::Behaviour)
 public:
  eng::Ref<eng::Object> blueprint;
  int per_frame = 0;
  int made = 0;
  int refused = 0;
  void on_frame() override {
    // A null result means the copy was refused. The conditional picks one of the two counters and
    // the increment applies to that one, so made and refused together grow by per_frame each step.
    for (int i = 0; i < per_frame; ++i) (engine().copy(*blueprint) ? made : refused)++;
  }
};
ENG_DESCRIBE(Breeder, b) { b.field(ENG_NAME(blueprint)); }

namespace {

TEST(Copy, AFrameCopiesAtMostItsBudgetOfObjectsAndTheNextFrameCopiesAgain) {
  eng::Engine engine;
  eng::Object* blueprint = engine.create_template("Spark");
  for (int i = 0; i < 99; ++i) engine.create_object("Part", blueprint);  // 100 objects a copy
  auto* breeder = engine.create_object("Breeder")->add<Breeder>();
  breeder->blueprint = blueprint;
  breeder->per_frame = 1000;
  // The log outlives this engine, so warnings are counted from this starting point.
  const int told_before = eng::log().count("objects copied in one frame");

  engine.step_frame(1.0f / 60);
  // The blueprint and its 99 children make 100 objects a copy, and the division drops a remainder
  // too small for a whole one. The test needs a budget below 100,000: at that size all 1000 copies
  // would fit and no warning would come.
  const int per_frame = static_cast<int>(eng::Engine::kCopyBudget / 100);
  EXPECT_EQ(breeder->made, per_frame);
  EXPECT_EQ(breeder->refused, 1000 - per_frame);
  EXPECT_EQ(eng::log().count("objects copied in one frame"), told_before + 1) << "one warning a frame";

  engine.step_frame(1.0f / 60);
  EXPECT_EQ(breeder->made, 2 * per_frame) << "the budget is a frame's";
  EXPECT_EQ(eng::log().count("objects copied in one frame"), told_before + 2);

  // Outside a frame (building a scene, set-up code) copies are not counted.
  breeder->per_frame = 0;
  // Ten more than a frame allows, with no step in between, so a budget applied here would return
  // null before the loop ends.
  for (int i = 0; i < per_frame + 10; ++i) ASSERT_NE(engine.copy(*blueprint), nullptr);
}

}  // namespace
