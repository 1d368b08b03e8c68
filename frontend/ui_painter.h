#pragma once
// Draws the UI from the UI system's draw list, back to front: images in their colour and
// opacity, cut by their fill amount; pictures showing their texture; texts in DejaVu Sans at
// their size times the UI scale, aligned in their rectangle; and buttons in their hovered,
// pressed or greyed look (button_looks.h). Opaque images and pictures are drawn without
// blending, and each text is laid out again only when it changes (`texts`).

#include <unordered_map>

#include <glm/glm.hpp>

#include "frontend/batch_2d.h"
#include "frontend/button_looks.h"
#include "frontend/font.h"
#include "frontend/gpu_resources.h"
#include "frontend/text_layout.h"
#include "platform/ui/ui_system.h"

namespace frontend {

// Draws `items` (as UiSystem::draw_list gives them) on a screen of `screen` pixels. `font` may
// be null: then texts are not drawn. `texts` keeps the laid-out texts between frames.
void paint_ui(const std::vector<eng::UiSystem::DrawItem>& items,
              const std::unordered_map<const eng::UiGraphic*, ButtonState>& looks, glm::vec2 screen, GpuResources& gpu,
              Batch2D& batch, Font* font, TextLayoutCache& texts);

}  // namespace frontend
