// Textures: pixels, the dirty flag the front end uploads by, bad sizes and coordinates, and the
// texture loader (built-in names, render targets, PNG files).
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/render/texture.h"
#include "render_fixture.h"

namespace {

using eng::Rgba8;
using eng::Texture;

// The flag is cleared before each kind of write, so every later check that it is set proves that
// one write set it, not an earlier one.
TEST(Texture, PixelsRoundTripAndEveryChangeMarksItDirty) {
  Texture t(3, 2, Rgba8(0, 0, 0, 255));
  EXPECT_TRUE(t.dirty()) << "a new texture has never been uploaded";
  t.clear_dirty();
  const uint64_t before = t.revision();

  // In a 3 x 2 texture, (2, 1) is the last pixel: row 1 times width 3 plus column 2 gives index 5.
  // Swapping x and y or using the height as the stride would miss it.
  t.set_pixel(2, 1, Rgba8(10, 20, 30, 40));
  EXPECT_EQ(t.pixel(2, 1), Rgba8(10, 20, 30, 40));
  EXPECT_EQ(t.pixel(1, 1), Rgba8(0, 0, 0, 255)) << "only the one pixel changes";
  EXPECT_EQ(t.pixels()[1 * 3 + 2], Rgba8(10, 20, 30, 40)) << "the buffer runs row by row from the bottom row";
  EXPECT_TRUE(t.dirty());
  EXPECT_GT(t.revision(), before);

  t.clear_dirty();
  std::vector<Rgba8> whole(6, Rgba8(1, 2, 3, 4));
  // One pixel differs from the rest, so a copy that reordered the buffer would not compare equal.
  whole[0] = Rgba8(9, 9, 9, 9);
  t.set_pixels(whole);
  EXPECT_EQ(t.pixels(), whole);
  EXPECT_EQ(t.pixel(0, 0), Rgba8(9, 9, 9, 9));
  EXPECT_TRUE(t.dirty());

  t.clear_dirty();
  t.fill(Rgba8(5, 5, 5, 5));
  EXPECT_EQ(t.pixel(2, 1), Rgba8(5, 5, 5, 5));
  EXPECT_TRUE(t.dirty());
}

// Rectangles are half-open: x1 and y1 lie one past the last changed pixel, so a single pixel at
// (2, 3) gives {2, 3, 3, 4}.
TEST(Texture, TheDirtyRegionHoldsEveryChangeSinceTheLastUpload) {
  Texture t(8, 8);
  EXPECT_EQ(t.dirty_region(), (eng::PixelRect{0, 0, 8, 8})) << "never uploaded: all of it";
  t.clear_dirty();
  EXPECT_TRUE(t.dirty_region().empty());

  t.set_pixel(2, 3, Rgba8(1, 2, 3, 4));
  EXPECT_EQ(t.dirty_region(), (eng::PixelRect{2, 3, 3, 4}));
  // Bulk writes report their rectangle; it grows the region, clipped to the texture.
  const uint64_t before = t.revision();
  // A write through writable_pixels goes straight into the buffer, and mark_changed is what
  // reports it. Index 7 * 8 + 7 is pixel (7, 7), which lies inside the rectangle marked next.
  t.writable_pixels()[7 * 8 + 7] = Rgba8(9, 9, 9, 9);
  // Merged with {2, 3, 3, 4}, the low corner stays at (2, 3) and the high corner becomes (12, 12),
  // which is cut to the 8 x 8 size.
  t.mark_changed({5, 6, 12, 12});
  EXPECT_EQ(t.dirty_region(), (eng::PixelRect{2, 3, 8, 8}));
  EXPECT_GT(t.revision(), before);
  // Were an empty rectangle at the origin merged by minimum and maximum like any other, it would
  // pull the low corner to (0, 0) and cause a full upload.
  t.mark_changed({});
  EXPECT_EQ(t.dirty_region(), (eng::PixelRect{2, 3, 8, 8})) << "an empty rectangle changes nothing";

  // Cleared first, so the full rectangle below comes from fill and not from the region gathered
  // above.
  t.clear_dirty();
  t.fill(Rgba8(0, 0, 0, 0));
  EXPECT_EQ(t.dirty_region(), (eng::PixelRect{0, 0, 8, 8})) << "a whole-buffer change";
  EXPECT_EQ(t.clone()->dirty_region(), (eng::PixelRect{0, 0, 8, 8})) << "a copy has never been uploaded";
}

TEST(Texture, CoordinatesOutsideWarnReadTheEdgeAndWriteNothing) {
  // The log is counted at the end of the coordinate checks, so lines left by earlier tests have to
  // go first.
  eng::log().clear();
  Texture t(2, 2, Rgba8(0, 0, 0, 0));
  // Only the top-right pixel gets a value of its own, so the clamped reads below can tell that
  // corner from the bottom-left one.
  t.set_pixel(1, 1, Rgba8(7, 7, 7, 7));
  t.clear_dirty();
  t.set_pixel(2, 0, Rgba8(255, 0, 0, 255));
  t.set_pixel(-1, 0, Rgba8(255, 0, 0, 255));
  EXPECT_FALSE(t.dirty()) << "nothing was written";
  for (const Rgba8& p : t.pixels()) EXPECT_NE(p, Rgba8(255, 0, 0, 255));
  EXPECT_EQ(t.pixel(5, 9), Rgba8(7, 7, 7, 7)) << "clamped to the top-right pixel";
  EXPECT_EQ(t.pixel(-3, -3), Rgba8(0, 0, 0, 0));
  // Two refused writes and two clamped reads make four warnings, one for each call.
  EXPECT_EQ(eng::log().count("outside 2 x 2"), 4);

  // A 2 x 2 texture needs four pixels. Three are refused as a whole, leaving both the pixels and
  // the flag as they were.
  t.set_pixels(std::vector<Rgba8>(3));
  EXPECT_FALSE(t.dirty()) << "a buffer of the wrong size is refused";
  EXPECT_EQ(t.pixel(1, 1), Rgba8(7, 7, 7, 7));
}

TEST(Texture, SidesThatAreNotPositiveBecomeOne) {
  struct Case {
    int w, h, want_w, want_h;
  };
  // Each side is corrected on its own: 4 x -2 keeps its width and becomes 4 x 1. The last case
  // shows the upper bound, where kMaxSide + 1 is cut to kMaxSide.
  const Case cases[] = {{0, 4, 1, 4}, {4, -2, 4, 1}, {-1, -1, 1, 1}, {Texture::kMaxSide + 1, 1, Texture::kMaxSide, 1}};
  for (const Case& c : cases) {
    eng::log().clear();
    Texture t(c.w, c.h);
    EXPECT_EQ(t.width(), c.want_w);
    EXPECT_EQ(t.height(), c.want_h);
    EXPECT_EQ(t.pixels().size(), static_cast<size_t>(c.want_w * c.want_h));
    EXPECT_TRUE(eng::log().contains("texture")) << c.w << " x " << c.h << " warns";
  }
}

TEST(Texture, CloneOwnsItsPixelsAndKeepsItsKind) {
  auto target = Texture::make_render_target(8, 4);
  EXPECT_TRUE(target->is_render_target());
  EXPECT_FALSE(Texture(8, 4).is_render_target());
  auto copy = target->clone();
  EXPECT_TRUE(copy->is_render_target());
  // Painting the copy and then reading the source would expose a shared buffer.
  copy->set_pixel(0, 0, Rgba8(1, 1, 1, 1));
  EXPECT_EQ(target->pixel(0, 0), Rgba8(0, 0, 0, 0));
}

// Adds nothing to the base fixture; it gives the loader tests their own suite name.
class TextureLoader : public test::RenderTest {};

TEST_F(TextureLoader, BuiltInNamesAndRenderTargets) {
  struct Case {
    const char* name;
    int w, h;
    Rgba8 corner;
    bool render_target;
  };
  const Case cases[] = {
      {"white", 4, 4, {255, 255, 255, 255}, false},
      {"black", 4, 4, {0, 0, 0, 255}, false},
      {"clear", 4, 4, {0, 0, 0, 0}, false},
      {"checker", 64, 64, {255, 255, 255, 255}, false},
      {"render_target:256:128", 256, 128, {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    std::string error;
    auto t = eng::assets().get<Texture>(c.name, error);
    ASSERT_TRUE(t) << c.name << ": " << error;
    EXPECT_EQ(t->width(), c.w) << c.name;
    EXPECT_EQ(t->height(), c.h) << c.name;
    EXPECT_EQ(t->pixel(0, 0), c.corner) << c.name;
    EXPECT_EQ(t->is_render_target(), c.render_target) << c.name;
  }
  std::string error;
  // (8, 0) lies one square to the right and changes colour; (8, 8) lies one square across and one
  // up, so the colour comes back.
  auto checker = eng::assets().get<Texture>("checker", error);
  EXPECT_NE(checker->pixel(8, 0), checker->pixel(0, 0)) << "squares of 8 pixels alternate";
  EXPECT_EQ(checker->pixel(8, 8), checker->pixel(0, 0));
  // This compares the returned pointers, not the pixels: two requests for one name must share one
  // asset.
  EXPECT_EQ(eng::assets().get<Texture>("white", error), eng::assets().get<Texture>("white", error))
      << "one asset per name";
}

TEST_F(TextureLoader, MissingAndMalformedNamesAreErrorsNotFallbacks) {
  test::ContentFolder content;
  // The file exists but holds plain text, so this case reaches the decoder instead of failing as a
  // missing file.
  content.write("assets/textures/broken.png", "this is not a PNG file");
  struct Case {
    const char* name;
    const char* mentions;
  };
  // A render target's name is checked in stages, each with its own message: the two-number form
  // with a positive width, then whole numbers, then the size limit.
  const Case cases[] = {{"no_such_texture", "no_such_texture"},
                        {"broken", "not a readable PNG"},
                        {"../secret", "not a usable texture name"},
                        {"render_target:0:64", "render_target:WIDTH:HEIGHT"},
                        {"render_target:64", "render_target:WIDTH:HEIGHT"},
                        {"render_target:16385:1", "1 to 8192"},
                        {"render_target:1:2.5", "whole pixels"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(eng::assets().get<Texture>(c.name, error), nullptr) << c.name;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(TextureLoader, APictureTooLargeIsRefusedFromItsHeaderBeforeItIsDecoded) {
  test::ContentFolder content;
  // A 1 x 1 picture whose header claims 9000 x 9000 (324 MB of pixels): the decoder does not
  // check the header's checksum, so only the size stops it.
  const unsigned char one[] = {1, 2, 3, 255};
  const auto path = content.file("assets/textures/huge.png");
  ASSERT_NE(stbi_write_png(path.c_str(), 1, 1, 4, one, 4), 0);
  std::string bytes;
  {
    // The inner scope closes the input stream before the same path is opened again for writing.
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
  // each. The width therefore sits at bytes 16 to 19 and the height at 20 to 23, so all 24 must be
  // there before they are overwritten.
  ASSERT_GT(bytes.size(), 24u);
  // 0x2328 is 35 * 256 + 40 = 9000.
  const unsigned char side[4] = {0x00, 0x00, 0x23, 0x28};  // 9000, big-endian
  for (int i = 0; i < 4; ++i)
    bytes[16 + static_cast<size_t>(i)] = bytes[20 + static_cast<size_t>(i)] = static_cast<char>(side[i]);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  std::string error;
  EXPECT_EQ(eng::assets().get<Texture>("huge", error), nullptr);
  EXPECT_NE(error.find("9000 x 9000 pixels: larger than 8192 pixels on a side"), std::string::npos) << error;
}

TEST_F(TextureLoader, PngFilesLoadWithTheBottomRowFirst) {
  test::ContentFolder content;
  // 2 × 2 as the file stores it, top row first: red, green / blue, white.
  const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const auto path = content.file("assets/textures/ui/tiles.png");
  // The last argument is the row stride in bytes: 2 pixels of 4 channels. A return value of 0
  // means the write failed.
  ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, rgba, 2 * 4), 0);

  std::string error;
  auto t = eng::assets().get<Texture>("ui/tiles", error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 2);
  EXPECT_FALSE(t->is_render_target());
  EXPECT_EQ(t->pixel(0, 1), Rgba8(255, 0, 0, 255)) << "the file's first row is the top row";
  EXPECT_EQ(t->pixel(1, 1), Rgba8(0, 255, 0, 255));
  EXPECT_EQ(t->pixel(0, 0), Rgba8(0, 0, 255, 255));
  EXPECT_EQ(t->pixel(1, 0), Rgba8(255, 255, 255, 128));
}

TEST_F(TextureLoader, EachLaunchPaintsItsOwnCopyOfAFile) {
  test::ContentFolder content;
  const unsigned char rgba[] = {10, 20, 30, 255, 40, 50, 60, 255};
  ASSERT_NE(stbi_write_png(content.file("assets/textures/wall.png").c_str(), 2, 1, 4, rgba, 2 * 4), 0);
  std::string error;
  // One library hands out one shared asset per name, so it takes two libraries to stand for two
  // launches.
  eng::AssetLibrary first, second;
  auto painted = first.get<Texture>("wall", error);
  ASSERT_TRUE(painted) << error;
  painted->set_pixel(0, 0, Rgba8(255, 0, 0, 255));
  // The file is decoded once for the process; the next launch still gets the file's pixels.
  auto fresh = second.get<Texture>("wall", error);
  ASSERT_TRUE(fresh) << error;
  EXPECT_NE(fresh, painted);
  EXPECT_EQ(fresh->pixel(0, 0), Rgba8(10, 20, 30, 255));
  EXPECT_EQ(fresh->pixel(1, 0), Rgba8(40, 50, 60, 255));
}

}  // namespace
