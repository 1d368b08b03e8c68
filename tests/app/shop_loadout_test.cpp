// What you buy is what you get: every item of every shop tab, bought in the shipped menu scene
// on a fresh install with coins to spare, and then the weapons the player carries in the
// shipped arena. An item whose label names a weapon leaves the player carrying that weapon, and
// it can be taken in hand (the weapon in hand's name follows); and each item adds exactly the
// weapons of its row to those carried without any purchase, and takes none away. Opening the
// shop makes weapon 0, the free pistol, owned, so every row that goes through the shop brings
// the "M1911" too. The weapon tab also reaches the match through the grants on the five
// marker objects: weapon 2 stocks the "MP5", weapon 3 the "M4" carried from the start,
// weapon 5 the "Sniper".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/modules.h"
#include "app/temporary_folder.h"
#include "names/scene_names.h"
#include "names/weapon_catalogue.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/scene_io/scene_library.h"
#include "platform/shooter_kit/ammo_grant.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/scenario_script.h"
#include "session/game_session.h"

namespace {

using Names = std::set<std::string>;

struct Item {
  const char* tab;   // the tab button's name
  const char* kind;  // the item objects' prefix on that tab
  int index;
  const char* label;   // the item's name line
  bool sold;           // it has a buy button
  const char* weapon;  // the weapon object its label names, or none
  Names gained;        // weapons carried beyond those carried without any purchase (the free
                       // pistol aside)
};

// The free pistol, owned by everyone who has opened the shop.
constexpr const char* kFreePistol = "M1911";

// Weapon 4 ("Ammo box") refills the ShotGun at every arena start whether bought or not, so gun
// 3 ("Shotgun") adds nothing to what is carried; weapon 2 also stocks the MP5 and weapon 5 the
// Sniper (the grants on the weapon objects). Bots and health packs bring no weapon; the bot
// "Scout" is a team-mate, not the rifle.
const Item kItems[] = {
    {"Weapon", "Weapon", 0, "Pistol", false, "M1911", {}},
    {"Weapon", "Weapon", 1, "Rifle", true, "AK47", {"AK47"}},
    {"Weapon", "Weapon", 2, "Carbine", true, "Carbine", {"Carbine", "MP5"}},
    {"Weapon", "Weapon", 3, "Scout", true, "Scout", {"Scout"}},
    {"Weapon", "Weapon", 4, "Ammo box", true, nullptr, {}},
    {"Weapon", "Weapon", 5, "Grenade", true, "Grenade", {"Grenade", "Sniper"}},
    {"Weapon", "Weapon", 6, "Launcher", true, "Launcher", {"Launcher"}},
    {"GunPurchasing", "Gun", 0, "M1911", true, "M1911", {}},
    {"GunPurchasing", "Gun", 1, "Sniper", true, "Sniper", {"Sniper"}},
    {"GunPurchasing", "Gun", 2, "MP5", true, "MP5", {"MP5"}},
    {"GunPurchasing", "Gun", 3, "Shotgun", true, "ShotGun", {}},
    {"Bots", "Bot", 0, "Rookie", true, nullptr, {}},
    {"Bots", "Bot", 1, "Scout", true, nullptr, {}},
    {"Bots", "Bot", 2, "Veteran", true, nullptr, {}},
    {"Bots", "Bot", 3, "Elite", true, nullptr, {}},
    {"Health", "Health", 0, "Small pack", true, nullptr, {}},
    {"Health", "Health", 1, "Medium pack", true, nullptr, {}},
    {"Health", "Health", 2, "Large pack", true, nullptr, {}},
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

  // Takes the carried weapon `name` in hand; empty when that works and (for a weapon with an
  // ammunition grant: the grenade has none) the weapon in hand's name follows, else what went
  // wrong.
  std::string take_in_hand(const std::string& name) {
    eng::Object* player = session.engine().find("FPS Player");
    auto* shooter = player ? player->get<eng::ShooterPlayer>() : nullptr;
    if (!shooter) return "no player";
    for (eng::Weapon* w : player->get_all_in_children<eng::Weapon>(true)) {
      if (w->object().name() != name) continue;
      if (!shooter->select_weapon(w->weapon_number)) return "cannot be selected";
      if (shooter->current_weapon() != w || !w->object().active()) return "is not in hand";
      const eng::Json in_hand = eng::statics().read("GuiController.gunName");
      if (w->object().get<eng::AmmoGrant>() && (!in_hand.is_string() || in_hand.get<std::string>() != name))
        return "is not named as the weapon in hand";
      return "";
    }
    return "is not on the player";
  }

  // The weapon number of the player's weapon object `name`, or -1 without one.
  int number_of(const std::string& name) {
    eng::Object* player = session.engine().find("FPS Player");
    if (!player) return -1;
    for (const eng::Weapon* w : player->get_all_in_children<eng::Weapon>(true))
      if (w->object().name() == name) return w->weapon_number;
    return -1;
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
    std::string text =
        "pref int TotalCoins 100000\npref str tutorial \"watched\"\nlaunch\nframes 2\nclick Attachments\nframes 1\n";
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
    Names expected = item.gained;
    expected.insert(kFreePistol);
    EXPECT_EQ(gained, expected);
    for (const std::string& before : unbought) EXPECT_TRUE(now.count(before)) << before << " is still carried";
    if (item.weapon) {
      EXPECT_TRUE(now.count(item.weapon)) << "the " << item.weapon << " is carried";
      EXPECT_EQ(take_in_hand(item.weapon), "") << "the " << item.weapon;
    }
  }
}

// Every row of the weapon catalogue, bought in the scenes built from it: the shop shows the
// row's label on its tab at its slot, and the arena then carries the rig weapon the row says
// the label names (with the rig's number for it, and it can be taken in hand), and the weapon
// whose grant the row fills. A row wired to a weapon its purchase does not reach fails here.
TEST_F(ShopLoadoutTest, EveryCatalogueRowReachesTheRigWeaponItsLabelNames) {
  ASSERT_TRUE(prepared);
  using game::catalogue::Reach;
  for (const game::catalogue::WeaponItem& item : game::catalogue::kWeaponItems) {
    const char* tab_button =
        std::string_view(item.tab) == "Gun" ? game::names::kGunTabButton : game::names::kWeaponTabButton;
    const std::string object = std::string(item.tab) + std::to_string(item.slot);
    SCOPED_TRACE(object + " \"" + item.label + "\"");
    std::string text = "pref int TotalCoins 100000\npref str tutorial \"watched\"\nlaunch\nframes 2\n";
    text += std::string("click ") + game::names::kShopButton + "\nframes 1\nclick " + tab_button + "\n";
    text += "expect text Name@" + object + " \"" + item.label + "\"\n";
    if (item.price > 0) {
      text += "click " + std::to_string(item.slot) + "@" + object + "\n";
      text += "expect text Price@" + object + " \"Purchased\"\n";
    } else {
      text += "expect text Price@" + object + " \"Free\"\n";
    }
    text += kArenaStart;
    play(text);
    const Names now = carried();
    if (item.rig) {
      EXPECT_TRUE(game::catalogue::label_names(item.label, item.rig)) << "the label names the " << item.rig;
      EXPECT_TRUE(now.count(item.rig)) << "the " << item.rig << " is carried";
      EXPECT_EQ(take_in_hand(item.rig), "") << "the " << item.rig;
      EXPECT_EQ(number_of(item.rig), game::catalogue::rig_number(item.rig)) << "the " << item.rig << "'s number";
    } else {
      EXPECT_EQ(item.reach, Reach::Nothing);
    }
    if (item.grant) {
      EXPECT_TRUE(now.count(item.grant)) << "the " << item.grant << " its grant fills is carried";
    }
  }
}

}  // namespace

namespace {

// A loadout table whose two lists differ in length would leave a weapon without its purchase
// key (or a key without a weapon): the scene is refused when it is read, naming the field.
TEST_F(ShopLoadoutTest, ALoadoutTableWithoutAKeyForEachWeaponIsRefused) {
  ASSERT_TRUE(prepared);
  const auto scene = [](const std::string& keys) {
    return R"({"scene": "S", "objects": [
      {"name": "FPS Player", "components": [{"type": "CharacterMover"}, {"type": "ShooterPlayer"}],
       "children": [{"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraRig"}],
         "children": [{"name": "Pistol", "components": [{"type": "Weapon", "weapon_number": 8}]}]}]},
      {"name": "SeletedGuns", "components": [{"type": "SelectGun",
        "bought_weapons": ["FPS Player/Main Camera/Pistol", "FPS Player/Main Camera/Pistol"],
        "bought_with": [)" +
           keys + R"(]}]}]})";
  };
  eng::SceneLibrary good;
  EXPECT_TRUE(good.add_scene_text("good.json", scene(R"("isWeapon0Purchased", "isGun0Purchased")")))
      << (good.errors().empty() ? "" : good.errors()[0]);
  for (const char* keys : {R"("isGun0Purchased")", R"("isWeapon0Purchased", "isGun0Purchased", "isGun1Purchased")"}) {
    SCOPED_TRACE(keys);
    eng::SceneLibrary bad;
    EXPECT_FALSE(bad.add_scene_text("bad.json", scene(keys)));
    ASSERT_EQ(bad.errors().size(), 1u);
    EXPECT_NE(
        bad.errors()[0].find("bad.json: SeletedGuns: SelectGun.bought_with: needs one purchase key per bought weapon"),
        std::string::npos)
        << bad.errors()[0];
  }
}

}  // namespace
