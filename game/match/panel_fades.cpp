/*
 * Starts a fade of the image on the behaviour's own object at each enabling; both classes share
 * one helper and differ only in target opacity and duration.
 */
#include "game/match/panel_fades.h"

#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/ui_system.h"

namespace game {

ENG_DESCRIBE(PanelFadeIn, b) {}
ENG_DESCRIBE(PanelFadeOut, b) {}

namespace {
void fade_own_image(eng::Behaviour& b, float alpha, float seconds) {
  auto* image = b.object().get<eng::ImageWidget>();
  // Without an image the path is logged and nothing else happens.
  if (!image) {
    eng::log_warning(std::string("\"").append(b.object().path()).append("\" has no image to fade"));
    return;
  }
  eng::fade_alpha(*image, alpha, seconds);
}
}  // namespace

void PanelFadeIn::on_enable() { fade_own_image(*this, 0.5f, 1.5f); }
void PanelFadeOut::on_enable() { fade_own_image(*this, 0.0f, 1.0f); }

}  // namespace game
