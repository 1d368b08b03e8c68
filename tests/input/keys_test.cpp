// Key names as the scenario language and the front end write them.
#include <gtest/gtest.h>

#include "platform/input/keys.h"

namespace {

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
  // Casting each index to a Key relies on the keys being numbered from 0 to kKeyCount - 1 without
  // gaps.
  for (size_t i = 0; i < eng::kKeyCount; ++i) {
    const auto key = static_cast<eng::Key>(i);
    const auto back = eng::key_from_name(eng::key_name(key));
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << eng::key_name(key);
    EXPECT_EQ(*back, key) << eng::key_name(key);
  }
}

TEST(KeyNames, SpellingsAcceptedAndRefused) {
  // An empty key means the name is refused. Case doesn't matter in "d" and "escape", a single
  // digit stands for its Num key, and a name must match whole: "GG", "Spacebar" and "10" fail.
  const struct {
    const char* name;
    std::optional<eng::Key> key;
  } cases[] = {
      {"G", eng::Key::G},
      {"d", eng::Key::D},
      {"Space", eng::Key::Space},
      {"escape", eng::Key::Escape},
      {"Back", eng::Key::Back},
      {"7", eng::Key::Num7},
      {"Num0", eng::Key::Num0},
      {"LeftShift", eng::Key::LeftShift},
      {"UpArrow", eng::Key::UpArrow},
      {"", std::nullopt},
      {"GG", std::nullopt},
      {"F1", std::nullopt},
      {"Spacebar", std::nullopt},
      {"10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::key_from_name(c.name), c.key) << '"' << c.name << '"';
}

}  // namespace
