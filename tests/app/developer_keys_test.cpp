// The menu's testing keys (G adds 1000 coins, D erases all saved progress) answer only when the
// session has them switched on (--dev-keys, or a scenario run); a player whose D strafes right
// loses nothing in the menu.

#include <gtest/gtest.h>

#include <sstream>

#include "app/modules.h"
#include "app/temporary_folder.h"
#include "names/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "session/game_session.h"

namespace app {
namespace {

// The menu of the shipped game with 500 coins saved, a key pressed for one frame.
struct MenuPress {
  bool developer_keys;
  eng::Key key;
  int coins_after;  // -1: the key is gone
  bool color_kept;
};

class DeveloperKeys : public ::testing::TestWithParam<MenuPress> {};

TEST_P(DeveloperKeys, AnswerOnlyWhenSwitchedOn) {
  const MenuPress& c = GetParam();
  TemporaryFolder data("pb-dev-keys-");
  ASSERT_FALSE(data.path().empty());
  GameSession session(PAINTBALL_CONTENT_DIR, data.path(), eng::Durability::process_kill, all_modules());
  std::vector<std::string> errors;
  ASSERT_TRUE(session.prepare(errors)) << (errors.empty() ? "" : errors.front());
  session.set_developer_keys(c.developer_keys);
  ASSERT_EQ(session.launch(GameSession::kOpeningScene, 0), "");
  eng::Engine& engine = session.engine();
  session.store().set_int(game::keys::kTotalCoins, 500);
  session.store().set_int(game::keys::kGetColor, 4);
  session.frames().play_frame(engine, ScenarioRunner::kFrameSeconds);

  eng::Input* input = engine.service<eng::Input>();
  ASSERT_NE(input, nullptr);
  input->set_key(c.key, true);
  for (int i = 0; i < 3; ++i) session.frames().play_frame(engine, ScenarioRunner::kFrameSeconds);
  input->set_key(c.key, false);
  session.frames().play_frame(engine, ScenarioRunner::kFrameSeconds);

  eng::Store& store = session.store();
  if (c.coins_after < 0)
    EXPECT_FALSE(store.has(game::keys::kTotalCoins));
  else
    EXPECT_EQ(store.get_int(game::keys::kTotalCoins), c.coins_after);
  EXPECT_EQ(store.has(game::keys::kGetColor), c.color_kept);
}

INSTANTIATE_TEST_SUITE_P(Menu, DeveloperKeys,
                         ::testing::Values(MenuPress{false, eng::Key::D, 500, true},
                                           MenuPress{false, eng::Key::G, 500, true},
                                           MenuPress{true, eng::Key::D, -1, false},
                                           MenuPress{true, eng::Key::G, 1500, true}),
                         [](const auto& test_case) {
                           return std::string(test_case.param.developer_keys ? "On" : "Off") +
                                  (test_case.param.key == eng::Key::D ? "D" : "G");
                         });

TEST(DeveloperKeys, AScenarioRunHasThem) {
  TemporaryFolder data("pb-dev-keys-");
  GameSession session(PAINTBALL_CONTENT_DIR, data.path(), eng::Durability::process_kill, all_modules());
  ScenarioCommands commands;
  std::ostringstream out;
  ScenarioRunner runner(session, commands, out, 0);
  std::vector<std::string> errors;
  ASSERT_TRUE(session.prepare(errors));
  ASSERT_EQ(session.launch(GameSession::kOpeningScene, 0), "");
  EXPECT_TRUE(session.engine().application().developer_keys());
}

}  // namespace
}  // namespace app
