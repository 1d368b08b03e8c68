/*
 * Turns the boxes laid out by AdvertScreen into batched rectangles and texts. paint_adverts sets
 * the blending state, starts the batch in screen pixels and draws the boxes in list order through
 * a Painter, so a later box covers an earlier one. Box rectangles arrive in screen pixels, while
 * the sizes written here are reference pixels that the Painter multiplies by its scale.
 */
#include "frontend/advert_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/text_layout.h"
#include "platform/ui/canvas.h"

namespace frontend {

namespace {

// The smaller ratio wins, so a layout made for the reference size fits in both directions:
// 1920x1080 against 1280x720 gives 1.5, and 1600x720 gives 1.
float ui_scale(glm::vec2 screen) {
  return std::min(screen.x / static_cast<float>(eng::Canvas::kDefaultReferenceWidth),
                  screen.y / static_cast<float>(eng::Canvas::kDefaultReferenceHeight));
}

struct Painter {
  GpuResources& gpu;
  Batch2D& batch;
  Font* font;
  float scale;

  void fill(const eng::UiRect& r, glm::vec4 color) { batch.rect(gpu.white(), r, color); }
  void outline(const eng::UiRect& r, glm::vec4 color, float width) {
    // Whole pixels, and at least one, keep a thin border visible on a small screen: width 2 at
    // scale 0.2 is 0.4, which rounds to 0 and is raised to 1.
    batch.frame(gpu.white(), r, color, std::max(1.0f, std::round(width * scale)));
  }
  // Text of `size` reference pixels in `r`.
  void text(const std::string& s, float size, const eng::UiRect& r, eng::TextAlignment a, glm::vec4 color) {
    if (!font) return;
    const TextBlock block = layout_text(*font, s, size * scale, r, a);
    // A layout without an atlas has no texture to draw from and is left out.
    if (block.atlas) batch.text(gpu.atlas_texture(*block.atlas), block, color);
  }
  // A band of the screen, `y0`..`y1` reference pixels from the centre (positive up).
  eng::UiRect band(const eng::UiRect& whole, float y0, float y1) const {
    // On a 1080-pixel-high screen at scale 1.5, the band 30..110 runs from 540 + 45 = 585 to 540 +
    // 165 = 705.
    const float cy = whole.center().y;
    return eng::UiRect{{whole.min.x, cy + y0 * scale}, {whole.max.x, cy + y1 * scale}};
  }
  // The fill goes first, since the outline lies inside the same edges and would be covered by it.
  void button(const eng::UiRect& r, const std::string& label) {
    fill(r, {0.95f, 0.95f, 0.95f, 0.95f});
    outline(r, {0.2f, 0.2f, 0.2f, 1.0f}, 2);
    text(label, 26, r, eng::TextAlignment::MiddleCenter, {0.1f, 0.1f, 0.1f, 1.0f});
  }
};

}  // namespace

void paint_adverts(const std::vector<AdvertScreen::Box>& boxes, glm::vec2 screen, GpuResources& gpu, Batch2D& batch,
                   Font* font) {
  // With nothing to draw, the GL state is left as the caller had it.
  if (boxes.empty()) return;
  // Draw order alone decides what is on top, so depth left over from the 3D scene must not hide
  // the adverts.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that a translucent shape does not thin out an opaque target:
  // source 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch.begin(screen_transform(screen));
  Painter p{gpu, batch, font, ui_scale(screen)};
  const glm::vec4 white(1.0f), grey(0.72f, 0.74f, 0.78f, 1.0f), badge(1.0f, 0.8f, 0.1f, 1.0f);
  for (const AdvertScreen::Box& b : boxes) {
    switch (b.kind) {
      case AdvertScreen::Kind::Banner: {
        p.fill(b.rect, {0.16f, 0.17f, 0.21f, 1.0f});
        p.outline(b.rect, {0.85f, 0.85f, 0.88f, 1.0f}, 2);
        const float h = b.rect.size().y;
        // The badge is sized from the banner's height: for a height of 50 it spans 7.5..42.5
        // across and 12.5..37.5 up.
        const eng::UiRect tag{{b.rect.min.x + 0.15f * h, b.rect.min.y + 0.25f * h},
                              {b.rect.min.x + 0.85f * h, b.rect.max.y - 0.25f * h}};
        p.fill(tag, badge);
        p.text("AD", 14, tag, eng::TextAlignment::MiddleCenter, {0.1f, 0.1f, 0.1f, 1.0f});
        const eng::UiRect words{{tag.max.x + 0.2f * h, b.rect.min.y}, {b.rect.max.x - 0.1f * h, b.rect.max.y}};
        // y grows upwards, so the title's half starts at the centre and ends at the maximum.
        const eng::UiRect upper{{words.min.x, words.center().y}, words.max};
        const eng::UiRect lower{words.min, {words.max.x, words.center().y}};
        p.text(b.title, 15, upper, eng::TextAlignment::MiddleLeft, white);
        p.text(b.detail, 10, lower, eng::TextAlignment::MiddleLeft, grey);
        break;
      }
      case AdvertScreen::Kind::Interstitial:
      // Both kinds share one layout and differ only in their two background colours.
      case AdvertScreen::Kind::CrossPromotion: {
        const bool promo = b.kind == AdvertScreen::Kind::CrossPromotion;
        p.fill(b.rect, promo ? glm::vec4(0.20f, 0.08f, 0.26f, 1.0f) : glm::vec4(0.07f, 0.09f, 0.14f, 1.0f));
        // The card is 760 by 380 reference pixels around the centre of the box.
        const eng::UiRect card{b.rect.center() - glm::vec2(380, 190) * p.scale,
                               b.rect.center() + glm::vec2(380, 190) * p.scale};
        p.fill(card, promo ? glm::vec4(0.32f, 0.14f, 0.40f, 1.0f) : glm::vec4(0.13f, 0.17f, 0.26f, 1.0f));
        p.outline(card, badge, 3);
        p.text("ADVERTISEMENT", 22, p.band(b.rect, 120, 170), eng::TextAlignment::MiddleCenter, badge);
        p.text(b.title, 48, p.band(b.rect, 30, 110), eng::TextAlignment::MiddleCenter, white);
        p.text(b.detail, 20, p.band(b.rect, -30, 20), eng::TextAlignment::MiddleCenter, grey);
        p.text("Close it with X (or the back key) to return to the game", 20, p.band(b.rect, -140, -90),
               eng::TextAlignment::MiddleCenter, grey);
        if (b.button) p.button(*b.button, b.button_label);
        break;
      }
      case AdvertScreen::Kind::Video: {
        p.fill(b.rect, {0.0f, 0.0f, 0.0f, 1.0f});
        p.text("ADVERTISEMENT", 22, p.band(b.rect, 120, 170), eng::TextAlignment::MiddleCenter, badge);
        p.text(b.title, 56, p.band(b.rect, 30, 110), eng::TextAlignment::MiddleCenter, white);
        p.text(b.detail, 20, p.band(b.rect, -20, 20), eng::TextAlignment::MiddleCenter, grey);
        // Rounding up keeps the number at 1 until the time is really over: 4.2 seconds left reads
        // 5, and 0.2 reads 1.
        const int left = static_cast<int>(std::ceil(b.seconds_left));
        p.text("Ends in " + std::to_string(left) + (left == 1 ? " second" : " seconds"), 30, p.band(b.rect, -110, -50),
               eng::TextAlignment::MiddleCenter, white);
        // Progress along the bottom edge.
        const float done = 1.0f - b.seconds_left / AdvertScreen::kVideoSeconds;
        const float bar = 8.0f * p.scale;
        p.fill(eng::UiRect{b.rect.min, {b.rect.max.x, b.rect.min.y + bar}}, {0.25f, 0.25f, 0.25f, 1.0f});
        // Drawn over the dark track. With 3 of 5 seconds left, done is 0.4 and the bar covers 40
        // percent of the width; the clamp keeps it within the screen.
        p.fill(eng::UiRect{b.rect.min,
                           {b.rect.min.x + b.rect.size().x * std::clamp(done, 0.0f, 1.0f), b.rect.min.y + bar}},
               badge);
        if (b.button) p.button(*b.button, b.button_label);
        break;
      }
    }
  }
  // The last triangles are still only gathered at this point and have to be drawn while the state
  // set above holds.
  batch.flush();
}

}  // namespace frontend
