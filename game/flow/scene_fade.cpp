/*
 * Stretches an overlay over the screen when its object is created, then blends its colour towards
 * transparent frame by frame until it is faint enough to switch off. sceneStarting carries the
 * state: on_create sets it, and once on_frame clears it, later frames return at once.
 */
#include "game/flow/scene_fade.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"

namespace game {

bool SceneFadeInOut::endStarting = false;

ENG_DESCRIBE(SceneFadeInOut, b) {
  b.field(ENG_NAME(fadeSpeed)).field(ENG_NAME(sceneStarting));
  b.static_field(ENG_NAME(endStarting));
}

void SceneFadeInOut::on_create() {
  sceneStarting = true;
  endStarting = false;
  // The overlay covers the whole screen, from its lower-left corner, at any screen size.
  if (auto* layout = object().get<eng::RectLayout>()) {
    layout->anchor_min = {0.0f, 0.0f};
    layout->anchor_max = {1.0f, 1.0f};
    layout->pivot = {0.0f, 0.0f};
    layout->position = {0.0f, 0.0f};
    layout->size = {0.0f, 0.0f};
  }
}

void SceneFadeInOut::on_frame() {
  if (!sceneStarting) return;
  auto* overlay = object().get<eng::ImageWidget>();
  if (!overlay) {
    eng::log_warning("SceneFadeInOut on \"" + object().path() + "\" has no overlay image; nothing to fade");
    sceneStarting = false;
    return;
  }
  // With fadeSpeed 1.5 and a frame of 0.02 s, t is 0.03, so opacity 1 becomes 0.97. The clamp
  // keeps a frame longer than 2/3 s from overshooting into negative colours.
  const float t = std::clamp(fadeSpeed * engine().time().delta(), 0.0f, 1.0f);
  overlay->color = glm::mix(overlay->color, glm::vec4(0.0f), t);
  // Each blend removes only a share of what is left, so a threshold is needed to end the fade.
  if (overlay->color.a <= kDoneAlpha) {
    overlay->color = glm::vec4(0.0f);
    overlay->set_enabled(false);
    sceneStarting = false;
  }
}

}  // namespace game
