/*
 * Paints the UI's items in list order as blended, untextured or textured triangles in one batch.
 * Each item's colour is tinted by its button look, then its widget type decides the geometry: fill
 * triangles for an image, a full rectangle for a picture, cached glyph quads for a text. The
 * function sets the GL state it needs and doesn't restore it.
 */
#include "frontend/ui_painter.h"

#include <vector>

#include "frontend/fill_geometry.h"
#include "frontend/text_layout.h"
#include "frontend/ui_scale.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/picture_widget.h"
#include "platform/ui/text_widget.h"

namespace frontend {

namespace {

// Every pixel comes out fully opaque: an opaque colour over an opaque texture (or none). A
// camera's picture may hold any alpha.
bool opaque(glm::vec4 color, const GpuResources::TextureEntry* texture) {
  return color.a >= 1.0f && (!texture || (!texture->translucent && texture->framebuffer == 0));
}

}  // namespace

void paint_ui(const std::vector<eng::UiSystem::DrawItem>& items,
              const std::unordered_map<const eng::UiGraphic*, ButtonState>& looks, glm::vec2 screen, GpuResources& gpu,
              Batch2D& batch, Font* font, TextLayoutCache& texts) {
  // With no depth test, later items cover earlier ones, so the list must run from back to front.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch.begin(screen_transform(screen));
  std::vector<Batch2D::Vertex> vertices;
  for (const eng::UiSystem::DrawItem& item : items) {
    const eng::UiGraphic* g = item.graphic;
    glm::vec4 color = g->color;
    if (auto it = looks.find(g); it != looks.end()) color = button_tint(color, it->second);
    // An invisible text is not laid out either, so the cache forgets it at the end of this call.
    if (color.a <= 0.0f) continue;

    if (const auto* image = dynamic_cast<const eng::ImageWidget*>(g)) {
      const std::shared_ptr<eng::Texture> tex = gpu.named_texture(image->texture);
      const GpuResources::TextureEntry* entry = gpu.texture(tex);
      // Without a texture entry the white texture stands in, and the item shows its plain colour.
      const GLuint id = entry ? entry->texture : gpu.white();
      vertices.clear();
      for (const FillVertex& v : fill_triangles(item.rect, image->fill_method, image->fill_amount()))
        vertices.push_back(Batch2D::Vertex{glm::vec3(v.position, 0.0f), v.uv, color});
      batch.triangles(id, vertices.data(), vertices.size(), opaque(color, entry));
    } else if (const auto* picture = dynamic_cast<const eng::PictureWidget*>(g)) {
      const std::shared_ptr<eng::Texture> tex = gpu.named_texture(picture->texture);
      const GpuResources::TextureEntry* entry = gpu.texture(tex);
      batch.rect(entry ? entry->texture : gpu.white(), item.rect, color, glm::vec2(0.0f), glm::vec2(1.0f),
                 opaque(color, entry));
    } else if (const auto* text = dynamic_cast<const eng::TextWidget*>(g)) {
      if (!font || text->text.empty()) continue;
      const float px = static_cast<float>(text->font_size) * ui_pixel_scale(g->object(), screen);
      // The widget's address is the cache key, so each text widget keeps one layout.
      const TextBlock& block = texts.layout(*font, text, text->text, px, item.rect, text->alignment);
      if (block.atlas) batch.text(gpu.atlas_texture(*block.atlas), block, color);
    }
  }
  batch.flush();
  // Ends the cache's frame, so a second call in the same frame with other items would throw away
  // the layouts of the first.
  texts.end_frame();
}

}  // namespace frontend
