// ENG_CHECK and required services: on in every build with the checks option, NDEBUG or not.
#include <gtest/gtest.h>

#include "platform/engine/check.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"

namespace {

// Provokes failures that must abort the process and matches the text each prints, beside uses that
// must go through. Installed stands for a service the engine has been given, NeverInstalled for
// one it lacks. Tests that expect an abort skip themselves when checks are compiled out.
struct Installed {
  int value = 7;
};
struct NeverInstalled {};

#if defined(ENG_CHECKS) && ENG_CHECKS
constexpr bool kChecksOn = true;
#else
constexpr bool kChecksOn = false;
#endif

TEST(Checks, AFailedCheckLogsTheConditionFileAndLineThenAborts) {
  if (!kChecksOn) GTEST_SKIP() << "built without PAINTBALL_CHECKS";
  int lives = 0;
  // The failing condition runs in a child process, so its abort spares this test. The string
  // literal is a non-null pointer, so lives > 0 alone decides the result while the words still
  // reach the message.
  EXPECT_DEATH(ENG_CHECK(lives > 0 && "a player has lives"),
               "check failed: lives > 0 && \"a player has lives\" \\(.*check_test\\.cpp:[0-9]+\\)");
  ENG_CHECK(lives == 0);  // a holding check goes on
}

TEST(Checks, AStaleReferenceStopsInsteadOfBeingFollowed) {
  if (!kChecksOn) GTEST_SKIP() << "built without PAINTBALL_CHECKS";
  eng::Engine engine;
  eng::Ref<eng::Object> ref(engine.create_object("gone"));
  EXPECT_EQ(ref->name(), "gone");
  engine.remove(ref.get());
  engine.step_frame(1.0f / 60);
  ASSERT_FALSE(ref);
  EXPECT_DEATH(static_cast<void>(ref->name()), "check failed: p && \"dereferenced an empty or stale reference\"");
}

TEST(Services, RequiredIsTheInstalledOneAndOptionalIsNullWhenMissing) {
  eng::Engine engine;
  Installed& made = engine.set_service(std::make_shared<Installed>());
  EXPECT_EQ(&engine.require<Installed>(), &made);
  EXPECT_EQ(engine.require<Installed>().value, 7);
  EXPECT_EQ(engine.service<NeverInstalled>(), nullptr);
}

TEST(Services, AMissingRequiredServiceStopsTheLaunchAtTheCaller) {
  if (!kChecksOn) GTEST_SKIP() << "built without PAINTBALL_CHECKS";
  eng::Engine engine;
  // The pattern asks for this file's name, so the place reported has to be this call and not the
  // inside of require().
  EXPECT_DEATH(static_cast<void>(engine.require<NeverInstalled>()),
               "check failed: a required service is installed: .*NeverInstalled.* \\(.*check_test\\.cpp:[0-9]+\\)");
}

}  // namespace
