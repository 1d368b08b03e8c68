// What you buy is what you get: every item of every shop tab, bought in the shipped menu scene
// on a fresh install with coins to spare, and then the weapons the player carries in the
// shipped arena. An item whose label names one of the rig's weapons leaves the player carrying
// that weapon; and each item adds exactly the weapons of its row to those carried without any
// purchase, and takes none away. The rig has no pistol, launcher or scout rifle, and the
// weapon tab reaches the match only through the grants on the five marker objects (weapon 2
// stocks the "MP5", weapon 3 the "M4" carried from the start, weapon 5 the "Sniper"); those
// rows say what such a purchase brings today.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/modules.h"
#include "app/scenario_commands.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/temporary_folder.h"
#include "platform/engine/log.h"
#include "platform/shooter_kit/weapon.h"

namespace {

using Names = std::set<std::string>;

struct Item {
  const char* tab;    // the tab button's name
  const char* kind;   // the item objects' prefix on that tab
  int index;
  const char* label;  // the item's name line
  bool sold;          // it has a buy button
  Names gained;       // weapons carried beyond those carried without any purchase
};

// The labels that name a weapon of the rig, and its object.
const std::pair<const char*, const char*> kLabelledWeapons[] = {
    {"Rifle", "AK47"}, {"Sniper", "Sniper"}, {"MP5", "MP5"}, {"Shotgun", "ShotGun"}, {"Grenade", "Grenade"},
};

// Weapon 4 ("Ammo box") refills the ShotGun at every arena start whether bought or not, and
// weapon 5 also stocks the Sniper (the weapon purchases reach the match through the grants on
// the weapon objects). Bots and health packs bring no weapon.
const Item kItems[] = {
    {"Weapon", "Weapon", 0, "Pistol", false, {}},
    {"Weapon", "Weapon", 1, "Rifle", true, {"AK47"}},
    {"Weapon", "Weapon", 2, "Carbine", true, {"MP5"}},
    {"Weapon", "Weapon", 3, "Scout", true, {}},
    {"Weapon", "Weapon", 4, "Ammo box", true, {}},
    {"Weapon", "Weapon", 5, "Grenade", true, {"Grenade", "Sniper"}},
    {"Weapon", "Weapon", 6, "Launcher", true, {}},
    {"GunPurchasing", "Gun", 0, "M1911", true, {}},
    {"GunPurchasing", "Gun", 1, "Sniper", true, {"Sniper"}},
    {"GunPurchasing", "Gun", 2, "MP5", true, {"MP5"}},
    {"GunPurchasing", "Gun", 3, "Shotgun", true, {}},
    {"Bots", "Bot", 0, "Rookie", true, {}},
    {"Bots", "Bot", 1, "Scout", true, {}},
    {"Bots", "Bot", 2, "Veteran", true, {}},
    {"Bots", "Bot", 3, "Elite", true, {}},
    {"Health", "Health", 0, "Small pack", true, {}},
    {"Health", "Health", 1, "Medium pack", true, {}},
    {"Health", "Health", 2, "Large pack", true, {}},
};

class ShopLoadoutTest : public ::testing::Test {
 protected:
  ShopLoadoutTest()
      : data("shop-loadout-"),
        session(PAINTBALL_CONTENT_DIR, data.path() / "run", eng::Durability::process_kill, app::all_modules()) {
    eng::log().set_echo(false);
    app::add_program_commands(app::all_modules(), commands);
    std::vector<std::string> errors;
    prepared = session.prepare(errors);
  }
  ~ShopLoadoutTest() override { session.end_launch(); }

  // Plays `text` from nothing saved; the launch it leaves is still running.
  void play(const std::string& text) {
    session.end_launch();
    std::filesystem::remove_all(session.data_dir());
    app::Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(app::parse_script("shop.txt", text, commands, script, errors)) << (errors.empty() ? "" : errors[0]);
    std::ostringstream out;
    app::ScenarioRunner runner(session, commands, out, 0);
    ASSERT_EQ(runner.run(script), 0) << out.str();
  }

  // The weapons the player carries in the arena's first frames.
  Names carried() {
    Names names;
    eng::Object* player = session.engine().find("FPS Player");
    if (!player) return names;
    for (const eng::Weapon* w : player->get_all_in_children<eng::Weapon>(true))
      if (w->owned) names.insert(w->object().name());
    return names;
  }

  app::TemporaryFolder data;
  app::GameSession session;
  app::ScenarioCommands commands;
  bool prepared = false;
};

constexpr const char* kArenaStart = "relaunch PaintballArea01\nframes 3\n";

TEST_F(ShopLoadoutTest, EveryItemBringsTheWeaponsOfItsRowAndALabelledWeaponIsCarried) {
  ASSERT_TRUE(prepared);
  play(std::string("pref str tutorial \"watched\"\nlaunch PaintballArea01\nframes 3\n"));
  const Names unbought = carried();
  ASSERT_FALSE(unbought.empty());

  for (const Item& item : kItems) {
    const std::string object = std::string(item.kind) + std::to_string(item.index);
    SCOPED_TRACE(object + " \"" + item.label + "\"");
    std::string text = "pref int TotalCoins 100000\npref str tutorial \"watched\"\nlaunch\nframes 2\nclick Attachments\n";
    text += "click " + std::string(item.tab) + "\n";
    text += "expect text Name@" + object + " \"" + item.label + "\"\n";
    if (item.sold) {
      text += "click " + std::to_string(item.index) + "@" + object + "\n";
      if (std::string(item.tab) != "Health")  // the health tab sells nothing
        text += "expect text Price@" + object + " \"Purchased\"\n";
    }
    text += kArenaStart;
    play(text);
    const Names now = carried();

    Names gained;
    std::set_difference(now.begin(), now.end(), unbought.begin(), unbought.end(), std::inserter(gained, gained.end()));
    EXPECT_EQ(gained, item.gained);
    for (const std::string& before : unbought) EXPECT_TRUE(now.count(before)) << before << " is still carried";
    for (const auto& [label, weapon] : kLabelledWeapons)
      if (std::string(item.label) == label) {
        EXPECT_TRUE(now.count(weapon)) << "the " << label << " is carried";
      }
  }
}

}  // namespace
