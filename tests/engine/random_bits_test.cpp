// The mapping from a generator's bits to ranges gives the same numbers on every build: fixed
// values for fixed seeds, and (built with GCC's library) the numbers its distributions give.

#include "platform/engine/random_bits.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "platform/engine/random.h"
#include "platform/engine/twister.h"

namespace {

using namespace eng::random_bits;

TEST(RandomBits, WideProductMatchesTheExactProduct) {
  struct Case {
    uint64_t a, b, high, low;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0} - 1, 1},
      {uint64_t{1} << 63, 2, 1, 0},
      {0xffffffffu, 0xffffffffu, 0, 0xfffffffe00000001u},
      {0x123456789abcdef0u, 0x0fedcba987654321u, 0x0121fa00ad77d742u, 0x2236d88fe5618cf0u},
  };
  for (const Case& c : cases) {
    const Wide w = multiply_wide(c.a, c.b);
    EXPECT_EQ(w.high, c.high) << c.a << " x " << c.b;
    EXPECT_EQ(w.low, c.low) << c.a << " x " << c.b;
  }
}

// The numbers of seed 42, written down: any build that draws others plays another game.
TEST(RandomBits, FixedSeedsGiveFixedNumbers) {
  eng::Random r(42);
  const int ints[] = {r.range(0, 10), r.range(0, 10), r.range(-5, 5), r.range(0, 1000000), r.range(7, 8)};
  const int expected_ints[] = {7, 6, 2, 136272, 7};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ints[i], expected_ints[i]) << "draw " << i;
  EXPECT_EQ(r.range(0.0f, 1.0f), 0.0940682888f);
  EXPECT_EQ(r.range(-3.0f, 2.0f), -0.127148509f);

  std::mt19937 bot_dice(1234);
  EXPECT_EQ(between(bot_dice, 0.0, 1.0), 0.49766366630595166);
  EXPECT_EQ(between(bot_dice, 140.0, 220.0), 205.42707543116268);

  EXPECT_EQ(stable_text_hash(""), 0x553e93901e462a6eu);
  EXPECT_EQ(stable_text_hash("1234567"), 0x6d7a4e79e8a2cbf6u);
  EXPECT_EQ(stable_text_hash("the random source's state, longer than eight"), 0x940b965b3c2218aau);
}

TEST(RandomBits, BelowStaysInRangeAndReachesBothEnds) {
  std::mt19937_64 gen(5);
  for (uint64_t n : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{7}, (uint64_t{1} << 24) + 1}) {
    bool saw_zero = false, saw_top = false;
    for (int i = 0; i < 4000; ++i) {
      const uint64_t v = below(gen, n);
      ASSERT_LT(v, n);
      saw_zero |= v == 0;
      saw_top |= v == n - 1;
    }
    if (n <= 7) {
      EXPECT_TRUE(saw_zero && saw_top) << n;
    }
  }
  std::mt19937 dice(9);
  for (int i = 0; i < 4000; ++i) {
    const double d = between(dice, -1.0, 1.0);
    ASSERT_GE(d, -1.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(Twister, DrawsTheNumbersOfTheStandardEngine) {
  eng::Twister ours;
  std::mt19937_64 standard;
  for (int i = 1; i < 10000; ++i) ASSERT_EQ(ours(), standard()) << "draw " << i;
  EXPECT_EQ(ours(), 9981545732273789042u) << "the standard's 10000th number of the default seed";
  eng::Twister a(99), b(99);
  a();
  EXPECT_NE(a.state(), b.state());
  b();
  EXPECT_EQ(a.state(), b.state());
}

#if defined(__GLIBCXX__) && __SIZEOF_SIZE_T__ == 8
// Built with GCC's library the mapping is the one its distributions use, so the numbers the
// native builds drew before (and the outcomes tests expect of them) are unchanged.
TEST(RandomBits, MatchesGccLibraryDistributions) {
  std::mt19937_64 ours(77), theirs(77);
  for (uint64_t n :
       {uint64_t{1}, uint64_t{3}, uint64_t{10}, uint64_t{1000}, (uint64_t{1} << 24) + 1, uint64_t{1} << 40}) {
    std::uniform_int_distribution<uint64_t> d(0, n - 1);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(below(ours, n), d(theirs)) << n;
  }
  std::mt19937 a(3), b(3);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(between(a, -0.5, 0.5), std::uniform_real_distribution<double>(-0.5, 0.5)(b));
  for (const char* text : {"", "a", "1234567", "12345678", "123456789", "17 0 5 3 999 18446744073709551615"})
    EXPECT_EQ(stable_text_hash(text), std::hash<std::string>{}(text)) << text;
  // The state text is the one GCC's library writes, so recordings' checksums keep their values.
  eng::Twister twister(42);
  std::mt19937_64 engine(42);
  for (int draws : {0, 1, 310, 1, 1, 700}) {
    for (int i = 0; i < draws; ++i) twister(), engine();
    std::ostringstream text;
    text << engine;
    ASSERT_EQ(twister.state(), text.str()) << "after " << draws << " more draws";
  }
}
#endif

}  // namespace
