// Text on screen: characters read from UTF-8, lines broken where they are too wide, the block
// placed by its alignment, and sizes scaled. Uses the DejaVu Sans font the window draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/font.h"
#include "frontend/text_layout.h"
#include "platform/engine/log.h"

namespace {

using eng::TextAlignment;
using frontend::decode_utf8;
using frontend::layout_text;

TEST(Utf8Test, CharactersOfOneToFourBytesAndMalformedBytes) {
  EXPECT_EQ(decode_utf8("Ab"), (std::vector<uint32_t>{'A', 'b'}));
  // The payload bits are joined six at a time: C3 A9 gives 3 * 64 + 0x29 = 0xE9, and the
  // three-byte and four-byte sequences give 0x2026 and 0x1F3AF the same way.
  EXPECT_EQ(decode_utf8("\xC3\xA9\xE2\x80\xA6\xF0\x9F\x8E\xAF"), (std::vector<uint32_t>{0xE9, 0x2026, 0x1F3AF}));
  // The literal is split because a hex escape takes every hex digit after it, and b is one.
  EXPECT_EQ(decode_utf8("a\xFF"
                        "b"),
            (std::vector<uint32_t>{'a', 0xFFFD, 'b'}));
  EXPECT_EQ(decode_utf8("\xC3"), (std::vector<uint32_t>{0xFFFD})) << "cut short at the end";
  // E2 announces two continuation bytes, but 0x28 is not one. Only the lead byte is replaced,
  // decoding resumes at the parenthesis, and the stray A1 gets a replacement of its own.
  EXPECT_EQ(decode_utf8("\xE2\x28\xA1"), (std::vector<uint32_t>{0xFFFD, '(', 0xFFFD}));
}

TEST(FontTest, AMissingFontIsAWarningAndNoFont) {
  eng::log().set_echo(false);
  // The log is shared by the whole program, so it is emptied first for the count of exactly one
  // line to hold.
  eng::log().clear();
  EXPECT_EQ(frontend::Font::load("/no/such/font.ttf"), nullptr);
  ASSERT_EQ(eng::log().lines().size(), 1u);
  EXPECT_NE(eng::log().lines()[0].text.find("/no/such/font.ttf"), std::string::npos);
}

// Loads the font anew for each test. Where it can't be loaded, the skip in SetUp keeps the test
// body from running, so the bodies dereference the font without checking it.
class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log().set_echo(false);
    font = frontend::Font::load(PAINTBALL_FONT_FILE);
    if (!font) GTEST_SKIP() << "the DejaVu Sans font is not installed";
  }
  // The box around every glyph of a block.
  static eng::UiRect ink(const frontend::TextBlock& b) {
    // Starts inside out so that the first quad sets both corners. A block without quads leaves it
    // that way, so callers need text with at least one visible glyph.
    eng::UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& q : b.quads) {
      r.min = glm::min(r.min, q.min);
      r.max = glm::max(r.max, q.max);
    }
    return r;
  }
  // Laid-out blocks point to an atlas held by this font, so the font has to outlive them; as a
  // fixture member it outlasts the blocks and caches local to a test.
  std::unique_ptr<frontend::Font> font;
};

TEST_F(Layout, TheBlockSitsWhereTheAlignmentSays) {
  const eng::UiRect rect{{100, 100}, {500, 300}};
  struct Case {
    TextAlignment a;
    int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
  };
  const Case cases[] = {
      {TextAlignment::UpperLeft, 0, 0},  {TextAlignment::UpperCenter, 1, 0},  {TextAlignment::UpperRight, 2, 0},
      {TextAlignment::MiddleLeft, 0, 1}, {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
      {TextAlignment::LowerLeft, 0, 2},  {TextAlignment::LowerCenter, 1, 2},  {TextAlignment::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    const auto block = layout_text(*font, "Hello", 30, rect, c.a);
    const eng::UiRect r = ink(block);
    const float slack = 6;  // glyph side bearings and the space above capitals
    if (c.column == 0) {
      EXPECT_NEAR(r.min.x, rect.min.x, slack);
    }
    if (c.column == 1) {
      EXPECT_NEAR(r.center().x, rect.center().x, slack);
    }
    if (c.column == 2) {
      EXPECT_NEAR(r.max.x, rect.max.x, slack);
    }
    if (c.row == 0) {
      // The y axis points up, so the upper row is checked against the rectangle's max.y and the
      // lower row against its min.y.
      EXPECT_NEAR(r.max.y, rect.max.y, slack * 2);
    }
    if (c.row == 1) {
      EXPECT_NEAR(r.center().y, rect.center().y, slack);
    }
    if (c.row == 2) {
      EXPECT_NEAR(r.min.y, rect.min.y, slack * 2);
    }
    EXPECT_TRUE(r.min.y > rect.min.y - 1 && r.max.y < rect.max.y + 1) << static_cast<int>(c.a);
  }
}

TEST_F(Layout, LongLinesBreakAtSpacesToFitTheWidth) {
  const eng::UiRect narrow{{0, 0}, {260, 100}};
  const std::string text = "Watch a video to unlock this arena for free";
  const auto wrapped = layout_text(*font, text, 26, narrow, TextAlignment::UpperLeft);
  const auto single = layout_text(*font, text, 26, narrow, TextAlignment::UpperLeft, false);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_EQ(single.lines, 1);
  EXPECT_LE(wrapped.size.x, 260.0f);
  EXPECT_GT(single.size.x, 260.0f);
  // The block's height counts whole lines, not ink, so three lines are exactly three times as high
  // as one.
  EXPECT_NEAR(wrapped.size.y, single.size.y * static_cast<float>(wrapped.lines), 1e-3);
  // Spaces make no quads, so the ones at which lines break don't change the count.
  EXPECT_EQ(wrapped.quads.size(), single.quads.size()) << "the same characters, only on more lines";
  // A word wider than the rectangle stays whole.
  EXPECT_EQ(layout_text(*font, "Congratulations", 40, eng::UiRect{{0, 0}, {50, 50}}, TextAlignment::UpperLeft).lines,
            1);
  // Explicit breaks always count; a trailing one adds an empty line.
  EXPECT_EQ(layout_text(*font, "a\nb\n", 26, narrow, TextAlignment::UpperLeft, false).lines, 3);
}

TEST_F(Layout, SizesScaleAndUnknownCharactersShowAsQuestionMarks) {
  const eng::UiRect rect{{0, 0}, {2000, 500}};
  const auto small = layout_text(*font, "Paintball", 20, rect, TextAlignment::UpperLeft);
  const auto big = layout_text(*font, "Paintball", 60, rect, TextAlignment::UpperLeft);
  // 60 / 20 = 3, with 5% allowed for; the 320 case below expects 320 / 20 = 16 with the same
  // margin.
  EXPECT_NEAR(big.size.x / small.size.x, 3.0f, 0.15f);
  // Beyond the largest rasterised size the glyphs are scaled up.
  const auto huge = layout_text(*font, "Paintball", 320, rect, TextAlignment::UpperLeft);
  EXPECT_NEAR(huge.size.x / small.size.x, 16.0f, 0.8f);
  // The atlas stays at the cap while the block still measures as size 320, so the difference is
  // made up by stretching the quads.
  EXPECT_EQ(huge.atlas->pixel_size, frontend::Font::kMaxPixelSize);

  const auto odd = layout_text(*font, "\xE2\x98\x83?", 20, rect, TextAlignment::UpperLeft);  // a snowman
  ASSERT_EQ(odd.quads.size(), 2u);
  // Equal texture corners mean that both quads show the same glyph of the atlas, the question
  // mark.
  EXPECT_EQ(odd.quads[0].uv_min, odd.quads[1].uv_min);
  EXPECT_TRUE(layout_text(*font, "   ", 20, rect, TextAlignment::UpperLeft).quads.empty());
}

}  // namespace

// Laid-out texts kept between frames: laid out again only when something that shapes them
// changes, and what comes back is what a fresh layout gives.
TEST_F(Layout, AKeptTextIsLaidOutAgainOnlyWhenItChanges) {
  frontend::TextLayoutCache cache;
  const eng::UiRect rect{{100, 100}, {400, 200}};
  // Only the address matters: it is the key under which the cache keeps the text.
  int owner = 0;
  // Compares quad positions and the atlas with an uncached layout. The ASSERT leaves only this
  // lambda, which is enough to keep the loop from reading past the shorter list.
  auto same_as_fresh = [&](const frontend::TextBlock& kept, const std::string& text, float size, eng::UiRect r,
                           TextAlignment a) {
    const frontend::TextBlock fresh = frontend::layout_text(*font, text, size, r, a);
    ASSERT_EQ(kept.quads.size(), fresh.quads.size());
    for (size_t i = 0; i < fresh.quads.size(); ++i) EXPECT_EQ(kept.quads[i].min, fresh.quads[i].min) << i;
    EXPECT_EQ(kept.atlas, fresh.atlas);
  };
  cache.layout(*font, &owner, "07:59", 30, rect, TextAlignment::MiddleCenter);
  ASSERT_EQ(cache.layouts(), 1u);
  cache.end_frame();
  cache.layout(*font, &owner, "07:59", 30, rect, TextAlignment::MiddleCenter);
  EXPECT_EQ(cache.layouts(), 1u) << "an unchanged text is taken as kept";

  struct Case {
    const char* what;
    std::string text;
    float size;
    eng::UiRect rect;
    TextAlignment alignment;
  };
  // Each row differs from the one before it in a single property, so the order matters: 07:59
  // becomes 07:58, then 30 becomes 32, then the rectangle moves 20 to the right at the same size,
  // then the alignment changes.
  const Case cases[] = {
      {"the words", "07:58", 30, rect, TextAlignment::MiddleCenter},
      {"the size", "07:58", 32, rect, TextAlignment::MiddleCenter},
      {"the rectangle", "07:58", 32, eng::UiRect{{120, 100}, {420, 200}}, TextAlignment::MiddleCenter},
      {"the alignment", "07:58", 32, eng::UiRect{{120, 100}, {420, 200}}, TextAlignment::UpperLeft},
  };
  uint64_t expected = 1;
  for (const Case& c : cases) {
    const frontend::TextBlock& kept = cache.layout(*font, &owner, c.text, c.size, c.rect, c.alignment);
    // The count rises by exactly one per row, from 2 to 5, so a change that was missed and a
    // layout done twice both fail.
    EXPECT_EQ(cache.layouts(), ++expected) << c.what << " changed";
    same_as_fresh(kept, c.text, c.size, c.rect, c.alignment);
  }
}

TEST_F(Layout, AKeptTextGoesWithItsOwnerAndWithItsAtlas) {
  frontend::TextLayoutCache cache;
  const eng::UiRect rect{{0, 0}, {300, 100}};
  int shown = 0, hidden = 0;
  cache.layout(*font, &shown, "Coins", 24, rect, TextAlignment::UpperLeft);
  cache.layout(*font, &hidden, "Shop", 24, rect, TextAlignment::UpperLeft);
  cache.end_frame();
  EXPECT_EQ(cache.size(), 2u);
  // Only one of the two owners asks for its text in this second frame, so the end of the frame
  // drops the other.
  cache.layout(*font, &shown, "Coins", 24, rect, TextAlignment::UpperLeft);
  cache.end_frame();
  EXPECT_EQ(cache.size(), 1u) << "a text not drawn for a frame is forgotten";

  // The font drops its least recently used atlas once it holds many sizes: a text kept from
  // the dropped atlas is laid out again, never drawn from the atlas that is gone.
  const uint64_t before = cache.layouts();
  // Asks for one size more than the font holds, all of them 40 or above, so the atlas for size 24
  // is pushed out. With a limit of 8 that would be sizes 40 to 48.
  for (int size = 40; size < 40 + static_cast<int>(frontend::Font::kMaxAtlases) + 1; ++size)
    static_cast<void>(font->atlas(size));
  const frontend::TextBlock& again = cache.layout(*font, &shown, "Coins", 24, rect, TextAlignment::UpperLeft);
  // This count is the proof of a new layout: the address compared below could match by chance if a
  // new atlas took the old one's memory.
  EXPECT_EQ(cache.layouts(), before + 1);
  EXPECT_EQ(again.atlas, &font->atlas(24));
  EXPECT_FALSE(again.quads.empty());
}
