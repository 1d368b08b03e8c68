// The shooter hooks belong to a launch: each engine carries its own, one without plays by the
// kit defaults, and hooks an engine owns go with it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/kit_hooks/shooter_hooks.h"

namespace {

// Turns the kit's answer round, so the test sees whose hooks answered; counts its own end.
struct Contrary : eng::ShooterHooks {
  explicit Contrary(int* ended_count = nullptr) : ended(ended_count) {}
  ~Contrary() override {
    if (ended) ++*ended;
  }
  bool is_usable(const eng::Object&, bool kit_answer) override { return !kit_answer; }
  int* ended;
};

TEST(LaunchHooks, EachLaunchCarriesItsOwnAndOneWithoutPlaysByTheKitDefaults) {
  int ended = 0;
  {
    eng::Engine first;
    eng::Object* crate = first.create_object("Crate");
    eng::install_shooter_hooks(first, std::make_shared<Contrary>(&ended));
    {
      eng::Engine second;  // a later launch, current while it runs
      EXPECT_TRUE(eng::shooter_hooks(second).is_usable(*crate, true)) << "no hooks installed: the kit's answer";
      EXPECT_TRUE(eng::shooter_hooks().is_usable(*crate, true)) << "the current launch is the second";
      EXPECT_FALSE(eng::shooter_hooks(first).is_usable(*crate, true)) << "the first keeps its own";

      Contrary borrowed;
      eng::install_shooter_hooks(&borrowed);  // the current launch, hooks the caller keeps
      EXPECT_FALSE(eng::shooter_hooks(second).is_usable(*crate, true));
      eng::install_shooter_hooks(nullptr);
      EXPECT_TRUE(eng::shooter_hooks(second).is_usable(*crate, true)) << "nullptr restores the defaults";
    }
    EXPECT_FALSE(eng::shooter_hooks().is_usable(*crate, true)) << "the first is current again, with its hooks";
    EXPECT_EQ(ended, 0);
  }
  EXPECT_EQ(ended, 1) << "hooks a launch owns go with its engine";
}

}  // namespace
