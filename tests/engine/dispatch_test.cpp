// Which steps reach a behaviour: those its class overrides (privately, or through a base
// class), found from the class table; a class without a table of its own takes every step;
// a change of live flag made by an earlier behaviour's step counts within the same pass.
#include <gtest/gtest.h>

#include <string>

#include "probe.h"

using test::Probe;
using test::take_journal;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every step a class overrides writes "label:step" into the shared journal.
class Noter : public eng::Behaviour {
  ENG_CLASS(Noter, eng::Behaviour)
 public:
  std::string label = "noter";
  void on_start() override { note("start"); }
  void note(const char* step) { test::journal().push_back(label + ":" + step); }
};
ENG_DESCRIBE(Noter, b) {}

class FrameOnly : public Noter {
  ENG_CLASS(FrameOnly, Noter)
 public:
  void on_frame() override { note("frame"); }
};
ENG_DESCRIBE(FrameOnly, b) {}

class PrivateLate : public Noter {
  ENG_CLASS(PrivateLate, Noter)
  void on_late_frame() override { note("late"); }
};
ENG_DESCRIBE(PrivateLate, b) {}

// Takes its frame step from FrameOnly and adds a fixed step and the pause report.
class FixedToo : public FrameOnly {
  ENG_CLASS(FixedToo, FrameOnly)
 public:
  void on_fixed_step() override { note("fixed"); }
  void on_app_pause(bool paused) override { note(paused ? "pause" : "resume"); }
};
ENG_DESCRIBE(FixedToo, b) {}

// No table of its own: it reads as FrameOnly, but overrides the late step too.
class Untabled : public FrameOnly {
 public:
  void on_late_frame() override { note("late"); }
};

TEST(Dispatch, TheClassTableNamesTheStepsTheClassOverrides) {
  using eng::Step;
  using eng::step_bit;
  struct Case {
    const eng::ClassInfo& info;
    uint32_t steps;
  };
  const Case cases[] = {
      {eng::Behaviour::static_class(), 0},
      {Noter::static_class(), 0},
      {FrameOnly::static_class(), step_bit(Step::Frame)},
      {PrivateLate::static_class(), step_bit(Step::Late)},
      {FixedToo::static_class(), step_bit(Step::Frame) | step_bit(Step::Fixed) | step_bit(Step::Pause)},
      {Probe::static_class(), step_bit(Step::Frame) | step_bit(Step::Late)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info.name());
    EXPECT_EQ(c.info.steps().overridden, c.steps);
  }
}

TEST(Dispatch, EachBehaviourTakesTheStepsItsOwnClassOverrides) {
  eng::Engine engine;
  engine.time().set_fixed_delta(kFrame);
  auto add = [&](auto* b, const char* label) {
    b->label = label;
    return b;
  };
  add(engine.create_object("a")->add<FrameOnly>(), "frame");
  add(engine.create_object("b")->add<PrivateLate>(), "late");
  add(engine.create_object("c")->add<FixedToo>(), "fixed");
  add(engine.create_object("d")->add<Untabled>(), "untabled");
  take_journal();
  engine.step_frame(kFrame);
  EXPECT_EQ(take_journal(), (Journal{"frame:start", "late:start", "fixed:start", "untabled:start", "fixed:fixed",
                                     "frame:frame", "fixed:frame", "untabled:frame", "late:late", "untabled:late"}));
  engine.report_pause(true);
  EXPECT_EQ(take_journal(), (Journal{"fixed:pause"}));
}

// Its frame step switches other behaviours off and on.
class Switcher : public Noter {
  ENG_CLASS(Switcher, Noter)
 public:
  eng::Behaviour* off = nullptr;
  eng::Behaviour* on = nullptr;
  void on_frame() override {
    note("frame");
    if (off) off->set_enabled(false);
    if (on) on->set_enabled(true);
    off = on = nullptr;
  }
};
ENG_DESCRIBE(Switcher, b) {}

TEST(Dispatch, ABehaviourSwitchedByAnEarlierStepOfTheSamePassIsSkippedOrReached) {
  eng::Engine engine;
  auto* switcher = engine.create_object("s")->add<Switcher>();
  auto* later = engine.create_object("l")->add<FrameOnly>();
  auto* resumed = engine.create_object("r")->add<FrameOnly>();
  later->label = "later";
  resumed->label = "resumed";
  engine.step_frame(kFrame);
  resumed->set_enabled(false);
  take_journal();
  switcher->off = later;
  switcher->on = resumed;
  engine.step_frame(kFrame);
  EXPECT_EQ(take_journal(), (Journal{"noter:frame", "resumed:frame"}));
}

}  // namespace
