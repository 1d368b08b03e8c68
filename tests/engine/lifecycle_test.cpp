// The order in which the engine runs behaviour steps across frames, activation and removal.
#include <gtest/gtest.h>

#include "platform/engine/log.h"

#include "probe.h"

using test::Probe;
using test::take_journal;
using Journal = std::vector<std::string>;

namespace {

// Drives an engine by hand, one step_frame at a time, and in most tests compares the exact list of
// steps that the probes wrote to a shared journal. Taking the journal also empties it, so a
// comparison covers what ran since the previous take, and a take whose result is dropped throws
// away the entries of the set-up. The removal and scene tests also look at references, lookups and
// the scene name, because there the moment of a change matters as much as the steps.
constexpr float kFrame = 1.0f / 60.0f;

Probe* probe_on(eng::Object* o) {
  auto* p = o->add<Probe>();
  return p;
}

TEST(Lifecycle, BatchRunsEveryCreateBeforeEnablesAndStartsBeforeTheFirstFrame) {
  eng::Engine engine;
  take_journal();
  engine.begin_batch();
  probe_on(engine.create_object("a"));
  probe_on(engine.create_object("b"));
  EXPECT_TRUE(take_journal().empty()) << "no step may run while the batch is open";
  engine.end_batch();
  // Grouped by step, not by object: finishing one object before the next would give a:create,
  // a:enable, b:create, b:enable.
  EXPECT_EQ(take_journal(), (Journal{"a:create", "b:create", "a:enable", "b:enable"}));
  engine.step_frame(kFrame);
  EXPECT_EQ(take_journal(), (Journal{"a:start", "b:start", "a:frame", "b:frame", "a:late", "b:late"}));
  engine.step_frame(kFrame);
  EXPECT_EQ(take_journal(), (Journal{"a:frame", "b:frame", "a:late", "b:late"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivationOnly) {
  eng::Engine engine;
  eng::Object* o = engine.create_object("late");
  // Switched off before the probe is added, so the probe has not yet been on an active object when
  // the frame runs.
  o->set_active(false);
  take_journal();
  probe_on(o);
  engine.step_frame(kFrame);
  EXPECT_TRUE(take_journal().empty());
  o->set_active(true);
  EXPECT_EQ(take_journal(), (Journal{"late:create", "late:enable"}));
  // No frame runs between these calls, so disable and enable happen inside set_active. Create is
  // not repeated, and start still waits for the next frame.
  o->set_active(false);
  o->set_active(true);
  EXPECT_EQ(take_journal(), (Journal{"late:disable", "late:enable"}));
  engine.step_frame(kFrame);
  EXPECT_EQ(take_journal(), (Journal{"late:start", "late:frame", "late:late"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndStopsTheirFrames) {
  eng::Engine engine;
  eng::Object* parent = engine.create_object("parent");
  eng::Object* child = engine.create_object("child", parent);
  probe_on(child);
  engine.step_frame(kFrame);
  take_journal();
  parent->set_active(false);
  EXPECT_EQ(take_journal(), (Journal{"child:disable"}));
  EXPECT_FALSE(child->active());
  EXPECT_TRUE(child->active_self());
  engine.step_frame(kFrame);
  EXPECT_TRUE(take_journal().empty());
}

TEST(Lifecycle, DisabledBehaviourIsCreatedButNotEnabledOrStarted) {
  eng::Engine engine;
  eng::Object* o = engine.create_object("o");
  take_journal();
  // The batch holds the steps back, so set_enabled(false) lands before enable could run.
  engine.begin_batch();
  Probe* p = probe_on(o);
  p->set_enabled(false);
  engine.end_batch();
  engine.step_frame(kFrame);
  EXPECT_EQ(take_journal(), (Journal{"o:create"}));
  // The journal is taken only after the frame, so the list fixes the order but not whether enable
  // ran in this call or in the frame.
  p->set_enabled(true);
  engine.step_frame(kFrame);
  EXPECT_EQ(take_journal(), (Journal{"o:enable", "o:start", "o:frame", "o:late"}));
}

TEST(Lifecycle, RemovalWaitsForTheEndOfTheFrameAndTakesChildren) {
  eng::Engine engine;
  eng::Object* parent = engine.create_object("parent");
  probe_on(parent);
  probe_on(engine.create_object("child", parent));
  engine.step_frame(kFrame);
  take_journal();
  // A raw pointer would stay non-null after the object is gone; the Ref turns false, which makes
  // the removal visible.
  eng::Ref<eng::Object> watch(parent);
  engine.remove(parent);
  EXPECT_TRUE(watch) << "removal is deferred";
  engine.step_frame(kFrame);
  // Marked objects still take their frame and late steps. Both are then disabled before either is
  // destroyed, parent first.
  EXPECT_EQ(take_journal(), (Journal{"parent:frame", "child:frame", "parent:late", "child:late", "parent:disable",
                                     "child:disable", "parent:destroy", "child:destroy"}));
  EXPECT_FALSE(watch);
  EXPECT_EQ(engine.object_count(), 0u);
}

TEST(Lifecycle, DelayedRemovalCountsGameTime) {
  eng::Engine engine;
  eng::Ref<eng::Object> o(engine.create_object("o"));
  engine.remove(o.get(), 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay.
  for (int i = 0; i < 29; ++i) engine.step_frame(kFrame);
  EXPECT_TRUE(o);
  engine.time().set_scale(0);
  for (int i = 0; i < 120; ++i) engine.step_frame(kFrame);
  EXPECT_TRUE(o) << "frozen time must not bring the removal closer";
  engine.time().set_scale(1);
  // The 30th frame lands right on 0.5 s, where float rounding may fall either way; the 31st brings
  // the sum to about 0.517 s and is clearly past it.
  engine.step_frame(kFrame);
  engine.step_frame(kFrame);
  EXPECT_FALSE(o);
}

// A scene source of two tiny scenes, each with one probe labelled by its scene.
class TwoScenes : public eng::SceneSource {
 public:
  bool has_scene(std::string_view name) const override { return name == "One" || name == "Two"; }
  bool build_scene(eng::Engine& e, std::string_view name, std::string&) override {
    auto* p = e.create_object(std::string(name) + "Root")->add<Probe>();
    // The scene test expects "Two:create", not "TwoRoot:create", so the create step has to run
    // after this line and not inside add.
    p->label = std::string(name);
    return true;
  }
};

TEST(Lifecycle, SceneLoadTakesEffectAtTheStartOfTheNextFrame) {
  eng::Engine engine;
  TwoScenes scenes;
  engine.set_scene_source(&scenes);
  ASSERT_TRUE(engine.load_scene_now("One"));
  eng::Object* kept = engine.create_object("Kept");
  engine.keep_across_loads(kept);
  engine.step_frame(kFrame);
  take_journal();

  engine.load_scene("Two");
  EXPECT_EQ(engine.scene_name(), "One");
  EXPECT_NE(engine.find("OneRoot"), nullptr) << "the rest of the frame still sees the old scene";
  engine.step_frame(kFrame);
  // One step_frame covers the whole change: the old scene is torn down first, then the new probe
  // goes from create to its first late step.
  EXPECT_EQ(take_journal(),
            (Journal{"One:disable", "One:destroy", "Two:create", "Two:enable", "Two:start", "Two:frame", "Two:late"}));
  EXPECT_EQ(engine.scene_name(), "Two");
  EXPECT_EQ(engine.find("OneRoot"), nullptr);
  EXPECT_EQ(engine.find("Kept"), kept);
}

TEST(Lifecycle, UnknownSceneIsRefusedWithAWarningAndNothingChanges) {
  eng::Engine engine;
  TwoScenes scenes;
  engine.set_scene_source(&scenes);
  ASSERT_TRUE(engine.load_scene_now("One"));
  engine.load_scene("Nowhere");
  EXPECT_FALSE(engine.scene_load_pending());
  EXPECT_TRUE(eng::log().contains("scene \"Nowhere\" does not exist"));
  engine.step_frame(kFrame);
  EXPECT_EQ(engine.scene_name(), "One");
}

}  // namespace
