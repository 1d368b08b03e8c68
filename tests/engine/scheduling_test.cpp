// Delayed calls by method name and routines: game time, time scale 0, cancelling, dead owners.
#include <gtest/gtest.h>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/method_call.h"
#include "probe.h"

using test::Probe;

namespace {

// All game time in these tests advances in steps of this length, so a delay can only be seen to
// end at a multiple of 1/60 s.
constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest whole frame: 0.45 s gives 27 frames and 1.05 s gives 63. Without the added
// half, a product that falls a hair below a whole number would lose a frame in the cast.
void run_seconds(eng::Engine& e, float seconds) {
  const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) e.step_frame(kFrame);
}

struct Fixture : ::testing::Test {
  eng::Engine engine;
  // Points into the engine's object, so it must not be used once that object has been removed.
  Probe* probe = nullptr;
  // One frame is stepped so that the probe has started before a test schedules anything on it.
  void SetUp() override {
    probe = engine.create_object("p")->add<Probe>();
    engine.step_frame(kFrame);
  }
};

using DelayedCalls = Fixture;

// The frames at scale 0 must not count: 30 before the freeze and 27 after it make 57 of the 60
// needed, so nothing has run. Six more bring the total to 63 and the call has run once.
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

// Calls are not merged by name: two with the same method and delay both run. Cancelling works by
// name too, so one cancel clears two single calls and a repeating one together.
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
  // Still the 2 from the first half; the cancelled calls would have come due within these two
  // seconds.
  EXPECT_EQ(probe->counter, 2);
}

TEST_F(DelayedCalls, RepeatingCallsKeepTheirRhythm) {
  probe->call_repeating("Tick", 0.0f, 0.5f);
  // The run ends 0.1 s after the fifth call and well before the next at 2.5 s, so rounding of the
  // frame time cannot change the count.
  run_seconds(engine, 2.1f);
  EXPECT_EQ(probe->counter, 5);  // at 0, 0.5, 1.0, 1.5 and 2.0 s
}

TEST_F(DelayedCalls, UnknownMethodIsRefusedAndADeadOwnerDoesNothing) {
  // An unknown name is reported in the log when the call is scheduled; nothing is thrown.
  probe->call_later("NoSuchMethod", 0.1f);
  EXPECT_TRUE(eng::log().contains("Probe.NoSuchMethod: no such method"));
  probe->call_later("Tick", 0.1f);
  // The owner goes while its call is still waiting. The counter cannot be read afterwards, so the
  // test asks the scheduler whether the call was dropped.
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
  // Records the time before the first wait and after each of the three waits, so the number of
  // entries tells how far the routine has come.
  eng::Routine Walk() {
    steps.push_back(engine().time().time());
    co_await eng::wait_seconds(1.0f);
    steps.push_back(engine().time().time());
    co_await eng::next_frame();
    steps.push_back(engine().time().time());
    // The condition reads a member through this, so it may only be asked while the behaviour
    // exists.
    co_await eng::wait_until([this] { return go; });
    steps.push_back(engine().time().time());
  }
};
// Listing the routine in the class table is what lets it be started by its name, as a later test
// does.
ENG_DESCRIBE(Stepper, b) { b.method(ENG_NAME(Walk)); }

TEST(Routines, WaitSecondsFrameAndConditionInGameTime) {
  eng::Engine engine;
  auto* s = engine.create_object("s")->add<Stepper>();
  engine.step_frame(kFrame);
  s->start_routine(s->Walk());
  ASSERT_EQ(s->steps.size(), 1u) << "a routine runs at once up to its first wait";
  // The scale is 0 while the one-second wait is open, so three seconds of stepped frames must not
  // shorten it.
  engine.time().set_scale(0);
  run_seconds(engine, 3.0f);
  EXPECT_EQ(s->steps.size(), 1u) << "frozen at time scale 0";
  engine.time().set_scale(1);
  run_seconds(engine, 1.0f);
  ASSERT_EQ(s->steps.size(), 2u);
  // A wait ends on a frame, so it may run over by up to one frame; the last term allows for
  // rounding.
  EXPECT_NEAR(s->steps[1] - s->steps[0], 1.0, 1.0 / 60 + 1e-6);
  engine.step_frame(kFrame);
  ASSERT_EQ(s->steps.size(), 3u);
  // A full second passes with the flag still false, which shows that the third wait depends on the
  // condition and not on time.
  run_seconds(engine, 1.0f);
  EXPECT_EQ(s->steps.size(), 3u);
  s->go = true;
  engine.step_frame(kFrame);
  EXPECT_EQ(s->steps.size(), 4u);
  // A routine that has run to its end no longer counts as running.
  EXPECT_EQ(engine.scheduler().running_routines(), 0u);
}

// Two ways to stop a routine in its first wait: one owner is switched off, the other removed. Two
// seconds would be enough to pass that wait, so an entry beyond the first would show a routine
// that ran on.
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
  // Only the deactivated owner is read, because the removed one no longer exists.
  EXPECT_EQ(a->steps.size(), 1u);
  EXPECT_EQ(engine.scheduler().running_routines(), 0u);
}

// A routine method reached by name runs exactly as one started in code: the first step at
// once, the next after its wait, whichever way in.
TEST(Routines, StartedByNameRunTheirSteps) {
  struct Way {
    const char* name;
    void (*start)(Stepper& s);
    size_t steps_at_once;  // a delayed call comes due in the next frame's step 5
  };
  // The direct call runs the first step inside the call and returns an empty text for success. The
  // delayed one, even with a delay of 0, waits for the next frame.
  const Way ways[] = {
      {"call by name", [](Stepper& s) { EXPECT_EQ(eng::call_by_name(s.object(), "Walk"), ""); }, 1},
      {"delayed call", [](Stepper& s) { s.call_later("Walk", 0.0f); }, 0},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    eng::Engine engine;
    auto* s = engine.create_object("s")->add<Stepper>();
    engine.step_frame(kFrame);
    // The engine has already stepped one frame, so the behaviour has started before the routine is
    // asked for.
    way.start(*s);
    EXPECT_EQ(s->steps.size(), way.steps_at_once);
    engine.step_frame(kFrame);
    ASSERT_EQ(s->steps.size(), 1u) << "the first step runs up to the first wait";
    EXPECT_EQ(engine.scheduler().running_routines(), 1u) << "the routine is kept, not dropped unrun";
    // 63 frames leave room for the 60 of the wait, the one of the next-frame wait and a little
    // rounding. The routine then stays at its last wait, as the flag is never set here.
    run_seconds(engine, 1.05f);
    ASSERT_EQ(s->steps.size(), 3u) << "the second step after one second, the third a frame later";
    EXPECT_NEAR(s->steps[1] - s->steps[0], 1.0, 1.0 / 60 + 1e-6);
  }
}

class Needy : public eng::Behaviour {
  ENG_CLASS(Needy, eng::Behaviour)
 public:
  int total = 0;
  // Takes an argument, which a delayed call by name has no way to supply.
  void Add(int n) { total += n; }
};
ENG_DESCRIBE(Needy, b) { b.method(ENG_NAME(Add)); }

TEST(DelayedCallRefusals, AMethodThatNeedsAnArgumentIsRefusedWhenScheduled) {
  eng::Engine engine;
  auto* n = engine.create_object("n")->add<Needy>();
  // The log is shared by the whole test program, so the test compares counts before and after
  // instead of asking whether the line is present.
  const int before = eng::log().count("cannot schedule Needy.Add: needs an argument (an integer)");
  n->call_later("Add", 0.0f);
  // Checked before any frame is stepped: the refusal comes at scheduling time, not when the call
  // would be due.
  EXPECT_EQ(engine.scheduler().pending_calls(), 0u);
  EXPECT_EQ(eng::log().count("cannot schedule Needy.Add: needs an argument (an integer)"), before + 1);
  run_seconds(engine, 0.1f);
  EXPECT_EQ(n->total, 0);
}

// Named by member: the table's name for it is what is scheduled, on the class or a base.
class Beacon : public eng::Behaviour {
  ENG_CLASS(Beacon, eng::Behaviour)
 public:
  void blink() { ++blinks; }  // registered as "Blink"
  // Left out of the class table on purpose, to be refused below. It raises the same counter as the
  // listed method, so a call that slipped through would be seen.
  void unlisted() { ++blinks; }
  int blinks = 0;
};
ENG_DESCRIBE(Beacon, b) { b.method("Blink", &Beacon::blink); }

// Its own table is empty, so the registered name has to be found in the table of its base.
class SlowBeacon : public Beacon {
  ENG_CLASS(SlowBeacon, Beacon)
};
ENG_DESCRIBE(SlowBeacon, b) {}

TEST_F(DelayedCalls, ByMemberScheduleTheRegisteredNameAndRefuseAMemberNotInTheTable) {
  auto* beacon = engine.create_object("b")->add<SlowBeacon>();
  beacon->call_later(&Beacon::blink, 0.5f);
  EXPECT_TRUE(beacon->is_call_pending("Blink")) << "the name the table gives the member";
  EXPECT_TRUE(beacon->is_call_pending(&Beacon::blink));
  // The expression has the type of a pointer to a Beacon member, because the method is declared
  // there.
  beacon->call_repeating(&SlowBeacon::blink, 1.0f, 1.0f);  // a base's method through the derived class
  // At 0.6 s only the single call at 0.5 s has run. The further 1.5 s reach 2.1 s, which adds the
  // repeats at 1 s and 2 s and makes three.
  run_seconds(engine, 0.6f);
  EXPECT_EQ(beacon->blinks, 1);
  run_seconds(engine, 1.5f);
  EXPECT_EQ(beacon->blinks, 3) << "the repeating call at 1 s and 2 s";
  beacon->cancel_calls(&Beacon::blink);
  EXPECT_FALSE(beacon->is_call_pending("Blink"));

  // Emptied so that the message looked for below can only come from the call that follows.
  eng::log().clear();
  beacon->call_later(&Beacon::unlisted, 0.1f);
  run_seconds(engine, 0.5f);
  EXPECT_EQ(beacon->blinks, 3) << "a member the table does not list is not scheduled";
  EXPECT_TRUE(eng::log().contains("a delayed call names a method of Beacon that its class table does not list"));
}

}  // namespace
