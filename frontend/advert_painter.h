#pragma once
// Draws the adverts on screen as honest placeholders: a labelled box for each banner, a
// full-screen card for an interstitial or cross-promotion with its close button, and a dark
// screen with the countdown, a progress bar and the skip button for a video.

#include <vector>

#include "frontend/advert_screen.h"
#include "frontend/batch_2d.h"
#include "frontend/font.h"
#include "frontend/gpu_resources.h"

namespace frontend {

// `font` may be null (no labels).
void paint_adverts(const std::vector<AdvertScreen::Box>& boxes, glm::vec2 screen, GpuResources& gpu, Batch2D& batch,
                   Font* font);

}  // namespace frontend
