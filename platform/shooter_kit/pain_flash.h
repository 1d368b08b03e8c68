#pragma once
// The pain flash: the screen tinted when the player is hurt, fading out. Each hurt event
// makes its own flash object (a copy of a template, or a bare object) that carries this
// component: on start it asks ShooterHooks::pain_flash_color for the colour (the kit's own is
// the one requested), paints its one-pixel texture in it, moves to the overlay layer
// (`kOverlayLayer`), shows the texture over the whole view (a ScreenOverlay at depth 1000),
// and then each frame sets the tint's opacity to (1 - elapsed / fade) × the colour's alpha
// until `fade` seconds (game time) have passed; then the flash object is removed.
// Overlapping hurt events each run their own flash.

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/shooter_kit/shooter_layers.h"

namespace eng {

class Texture;

class PainFlash : public Behaviour {
  ENG_CLASS(PainFlash, Behaviour)

 public:
  static constexpr int kOverlayLayer = kPainFlashLayer;

  glm::vec4 requested_color{0.85f, 0.05f, 0.05f, 0.2f};  // what the kit asks for
  float fade = 0.75f;                                    // seconds
  glm::vec4 color{0.0f};                                 // the colour in use (set on start)
  float elapsed = 0.0f;

  // Makes a flash object (a copy of `blueprint` when given) and starts its flash.
  static PainFlash* flash(Engine& engine, glm::vec4 requested, float fade_seconds, const Object* blueprint = nullptr);

  std::shared_ptr<Texture> pixel() const { return pixel_; }

  // How much of the view `flashes` overlapping tints of opacity `alpha` (clamped to 0..1)
  // cover together: 1 - (1 - alpha)^flashes. Hurt events close together stack their
  // flashes, so a tint's alpha is chosen for several at once (the crosshair and the scene
  // behind it must stay readable under fire from a few enemies).
  static float stacked_cover(float alpha, int flashes);

  void on_start() override;
  void on_frame() override;

 private:
  std::shared_ptr<Texture> pixel_;
};

}  // namespace eng
