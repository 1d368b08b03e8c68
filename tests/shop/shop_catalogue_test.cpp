// The shop's catalogue: which indices sell, the keys a purchase writes, the label texts, the
// open test of the message pop-up, and how button arguments read as item indices.
#include <gtest/gtest.h>

#include <string>

#include "game/shop/shop_alert.h"
#include "game/shop/shop_catalogue.h"
#include "platform/engine/class_builder.h"

namespace {

using namespace game::shop;

TEST(Catalogue, SoldIndicesPerKind) {
  struct Case {
    ItemKind kind;
    int index;
    bool sold;
  };
  // Each range is tested on both sides of its ends. Weapons sell from 1 to 6, since weapon 0 is
  // the free one, guns and bots sell from 0 to 3, and the health indices tried here do not sell.
  const Case cases[] = {
      {ItemKind::Weapon, -1, false}, {ItemKind::Weapon, 0, false}, {ItemKind::Weapon, 1, true},
      {ItemKind::Weapon, 6, true},   {ItemKind::Weapon, 7, false}, {ItemKind::Gun, -1, false},
      {ItemKind::Gun, 0, true},      {ItemKind::Gun, 3, true},     {ItemKind::Gun, 4, false},
      {ItemKind::Bot, 0, true},      {ItemKind::Bot, 3, true},     {ItemKind::Bot, 4, false},
      {ItemKind::Bot, -1, false},    {ItemKind::Health, 0, false}, {ItemKind::Health, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(sells(c.kind, c.index), c.sold) << index_log_prefix(c.kind) << c.index;
}

TEST(Catalogue, PurchaseKeysSpellTheIndexInFull) {
  EXPECT_EQ(purchase_key(ItemKind::Weapon, 0), "isWeapon0Purchased");
  EXPECT_EQ(purchase_key(ItemKind::Weapon, 6), "isWeapon6Purchased");
  EXPECT_EQ(purchase_key(ItemKind::Gun, 2), "isGun2Purchased");
  EXPECT_EQ(purchase_key(ItemKind::Bot, 3), "isBot3Purchased");
  EXPECT_EQ(purchase_key(ItemKind::Health, 1), "isHealth1Purchased");
  // Building a key does not depend on the item being sold: gun 10 lies outside the range that
  // sells() accepts, yet it gets a key, with both digits written out.
  EXPECT_EQ(purchase_key(ItemKind::Gun, 10), "isGun10Purchased");
}

TEST(Catalogue, IndexLogLines) {
  EXPECT_STREQ(index_log_prefix(ItemKind::Weapon), "Weapon Index:");
  EXPECT_STREQ(index_log_prefix(ItemKind::Gun), "Gun Index:");
  EXPECT_STREQ(index_log_prefix(ItemKind::Bot), "Bot Index:");
  EXPECT_STREQ(index_log_prefix(ItemKind::Health), "Health Index:");
}

TEST(FurtherKey, WeaponsRecordTheLastOneBought) {
  for (int i = 1; i <= 6; ++i) {
    const auto f = further_key(ItemKind::Weapon, i);
    ASSERT_TRUE(f) << i;
    EXPECT_STREQ(f->key, "Gun");
    // next_value takes the number stored so far and returns the one to store. A weapon replaces it
    // with its own index, so the 3 passed in must leave no trace.
    EXPECT_EQ(f->next_value(3), i) << "buying weapon " << i << " after weapon 3";
  }
  EXPECT_FALSE(further_key(ItemKind::Weapon, 0));
  EXPECT_FALSE(further_key(ItemKind::Weapon, 7));
}

TEST(FurtherKey, EachGunWritesItsOwnKey) {
  // The stored numbers do not follow the shop's order: guns 0, 1, 2 and 3 write 4, 3, 1 and 2.
  // Deriving the number from the index would give a saved game the wrong gun.
  const std::pair<const char*, int> expected[] = {
      {"NewGunM1911", 4}, {"NewGunSniper", 3}, {"NewGunMP5", 1}, {"NewGunshotGun", 2}};
  for (int i = 0; i < 4; ++i) {
    const auto f = further_key(ItemKind::Gun, i);
    ASSERT_TRUE(f) << i;
    EXPECT_STREQ(f->key, expected[i].first);
    // 99 stands for an old value that no gun writes, so a result that kept or added to it would
    // show.
    EXPECT_EQ(f->next_value(99), expected[i].second);
  }
  EXPECT_FALSE(further_key(ItemKind::Gun, 4));
}

// The team-mate tally: bot 0 sets it, the others add to it, so the order matters.
TEST(FurtherKey, BotTallyDependsOnTheOrderOfHiring) {
  // Starts from an empty tally and feeds each result into the next hire, as repeated purchases
  // would do with the stored number.
  auto hire = [](std::initializer_list<int> bots) {
    int32_t tally = 0;
    for (int b : bots) {
      const auto f = further_key(ItemKind::Bot, b);
      EXPECT_TRUE(f && std::string(f->key) == "Bot");
      tally = f->next_value(tally);
    }
    return tally;
  };
  // Bot 0 sets the tally to 10 and bot 1 adds 30, which gives 40. In the other order bot 0
  // overwrites the 30, and 10 is left. Bots 2 and 3 add 120 between them, so all four in order
  // reach 160.
  EXPECT_EQ(hire({0, 1}), 40);
  EXPECT_EQ(hire({1, 0}), 10);
  EXPECT_EQ(hire({0, 1, 2, 3}), 160);
  EXPECT_EQ(hire({3, 2}), 120);
  EXPECT_FALSE(further_key(ItemKind::Bot, 4));
  EXPECT_FALSE(further_key(ItemKind::Health, 0));
}

TEST(PriceLabel, FreeWeaponThenOwnedThenPrice) {
  struct Case {
    ItemKind kind;
    int index;
    bool owned;
    int32_t price;
    const char* label;
  };
  // The cases fix which rule wins. Weapon 0 reads Free even when owned and priced at 500, then
  // ownership hides the price, and only then is the number shown. A price of 0 on another item
  // prints 0, not Free, and a negative price keeps its sign.
  const Case cases[] = {
      {ItemKind::Weapon, 0, false, 0, "Free"},
      {ItemKind::Weapon, 0, true, 500, "Free"},
      {ItemKind::Weapon, 3, true, 1500, "Purchased"},
      {ItemKind::Weapon, 3, false, 1500, "1500"},
      {ItemKind::Gun, 0, false, 800, "800"},
      {ItemKind::Gun, 0, true, 800, "Purchased"},
      {ItemKind::Bot, 2, false, 3000, "3000"},
      {ItemKind::Health, 0, false, 200, "200"},
      {ItemKind::Bot, 1, false, -5, "-5"},
      {ItemKind::Gun, 1, false, 0, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(price_label(c.kind, c.index, c.owned, c.price), c.label) << index_log_prefix(c.kind) << c.index;
}

TEST(ShopAlert, OpenOnlyAtTheOpenScale) {
  // All three axes count: the right x and y with z at 1 is still closed. The tolerance is narrow,
  // so 0.75 and 0.73, each off by more than 0.001, do not pass as open.
  const std::pair<glm::vec3, bool> cases[] = {
      {{0.7470846f, 0.7288626f, 0.0f}, true},
      {{0.7470849f, 0.7288626f, 0.0f}, true},  // within 1e-5 of the open scale
      {{0.0f, 0.0f, 0.0f}, false},
      {{1.0f, 1.0f, 1.0f}, false},
      {{0.7470846f, 0.7288626f, 1.0f}, false},
      {{0.75f, 0.73f, 0.0f}, false},
  };
  for (const auto& [scale, open] : cases)
    EXPECT_EQ(alert_scale_is_open(scale), open) << scale.x << "," << scale.y << "," << scale.z;
}

// Button arguments are read as the engine reads a whole-number argument: one optional sign,
// decimal digits, optional surrounding spaces; anything else buys nothing.
TEST(ButtonArgument, WholeNumbersOnly) {
  // The empty results cover text that a lenient parser would accept in part, such as 3x or 1.5, as
  // well as a second sign, a space between digits and 99999999999, which does not fit in 32 bits.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"3", 3},    {"0", 0},    {"-1", -1},  {" 7 ", 7},  {"100", 100},        {"abc", {}},
      {"", {}},    {"1.5", {}}, {"3x", {}},  {"x3", {}},  {"99999999999", {}}, {"0x10", {}},
      {"1 2", {}}, {"+2", 2},   {"+-5", {}}, {"-+5", {}}, {"++5", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(eng::parse_int_arg(text), value) << '"' << text << '"';
}

}  // namespace
