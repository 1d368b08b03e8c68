// Delayed calls by method name and routines: game time, time scale 0, cancelling, dead owners.
#include <gtest/gtest.h>

#include "platform/engine/log.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "probe.h"

using test::Probe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void run_seconds(eng::Engine& e, float seconds) {
  const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) e.step_frame(kFrame);
}

struct Fixture : ::testing::Test {
  eng::Engine engine;
  Probe* probe = nullptr;
  void SetUp() override {
    probe = engine.create_object("p")->add<Probe>();
    engine.step_frame(kFrame);
  }
};

using DelayedCalls = Fixture;

TEST_F(DelayedCalls, RunOnceAfterTheirDelayAndStandStillAtTimeScaleZero) {
  probe->call_later("Tick", 1.0f);
  run_seconds(engine, 0.5f);
  engine.time().set_scale(0);
  run_seconds(engine, 5.0f);
  EXPECT_EQ(probe->counter, 0);
  EXPECT_TRUE(probe->is_call_pending("Tick"));
  engine.time().set_scale(1);
  run_seconds(engine, 0.45f);
  EXPECT_EQ(probe->counter, 0);
  run_seconds(engine, 0.1f);
  EXPECT_EQ(probe->counter, 1);
  EXPECT_FALSE(probe->is_call_pending("Tick"));
  run_seconds(engine, 2.0f);
  EXPECT_EQ(probe->counter, 1);
}

TEST_F(DelayedCalls, SchedulingTwiceAddsTwoAndCancelRemovesEveryCopy) {
  probe->call_later("Tick", 0.5f);
  probe->call_later("Tick", 0.5f);
  run_seconds(engine, 1.0f);
  EXPECT_EQ(probe->counter, 2);
  probe->call_later("Tick", 0.5f);
  probe->call_later("Tick", 0.7f);
  probe->call_repeating("Tick", 0.1f, 0.1f);
  probe->cancel_calls("Tick");
  EXPECT_FALSE(probe->is_call_pending("Tick"));
  run_seconds(engine, 2.0f);
  EXPECT_EQ(probe->counter, 2);
}

TEST_F(DelayedCalls, RepeatingCallsKeepTheirRhythm) {
  probe->call_repeating("Tick", 0.0f, 0.5f);
  run_seconds(engine, 2.1f);
  EXPECT_EQ(probe->counter, 5);  // at 0, 0.5, 1.0, 1.5 and 2.0 s
}

TEST_F(DelayedCalls, UnknownMethodIsRefusedAndADeadOwnerDoesNothing) {
  probe->call_later("NoSuchMethod", 0.1f);
  EXPECT_TRUE(eng::log().contains("Probe.NoSuchMethod: no such method"));
  probe->call_later("Tick", 0.1f);
  engine.remove(&probe->object());
  run_seconds(engine, 1.0f);  // must not touch the freed probe
  EXPECT_EQ(engine.scheduler().pending_calls(), 0u);
}

// A behaviour whose routine records the game time of every step.
class Stepper : public eng::Behaviour {
  ENG_CLASS(Stepper, eng::Behaviour)
 public:
  std::vector<double> steps;
  bool go = false;
  eng::Routine Walk() {
    steps.push_back(engine().time().time());
    co_await eng::wait_seconds(1.0f);
    steps.push_back(engine().time().time());
    co_await eng::next_frame();
    steps.push_back(engine().time().time());
    co_await eng::wait_until([this] { return go; });
    steps.push_back(engine().time().time());
  }
};
ENG_DESCRIBE(Stepper, b) {}

TEST(Routines, WaitSecondsFrameAndConditionInGameTime) {
  eng::Engine engine;
  auto* s = engine.create_object("s")->add<Stepper>();
  engine.step_frame(kFrame);
  s->start_routine(s->Walk());
  ASSERT_EQ(s->steps.size(), 1u) << "a routine runs at once up to its first wait";
  engine.time().set_scale(0);
  run_seconds(engine, 3.0f);
  EXPECT_EQ(s->steps.size(), 1u) << "frozen at time scale 0";
  engine.time().set_scale(1);
  run_seconds(engine, 1.0f);
  ASSERT_EQ(s->steps.size(), 2u);
  EXPECT_NEAR(s->steps[1] - s->steps[0], 1.0, 1.0 / 60 + 1e-6);
  engine.step_frame(kFrame);
  ASSERT_EQ(s->steps.size(), 3u);
  run_seconds(engine, 1.0f);
  EXPECT_EQ(s->steps.size(), 3u);
  s->go = true;
  engine.step_frame(kFrame);
  EXPECT_EQ(s->steps.size(), 4u);
  EXPECT_EQ(engine.scheduler().running_routines(), 0u);
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrRemoved) {
  eng::Engine engine;
  auto* a = engine.create_object("a")->add<Stepper>();
  auto* b = engine.create_object("b")->add<Stepper>();
  engine.step_frame(kFrame);
  a->start_routine(a->Walk());
  b->start_routine(b->Walk());
  a->object().set_active(false);
  engine.remove(&b->object());
  run_seconds(engine, 2.0f);
  EXPECT_EQ(a->steps.size(), 1u);
  EXPECT_EQ(engine.scheduler().running_routines(), 0u);
}

}  // namespace
