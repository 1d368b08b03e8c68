#pragma once
// The start-of-scene fade: a full-screen overlay image on the same object fades from its
// scene colour to fully transparent, then switches off. With the default speed the opacity
// falls as e^(-1.5 t), so an opaque overlay is gone after about 3.1 seconds of game time.

#include "platform/engine/behaviour.h"

namespace game {

class SceneFadeInOut : public eng::Behaviour {
  ENG_CLASS(SceneFadeInOut, eng::Behaviour)

 public:
  // Cleared when a fade object is created; nothing sets it.
  static bool endStarting;

  // Fraction of the remaining colour removed per second of game time.
  float fadeSpeed = 1.5f;
  // The fade is still running.
  bool sceneStarting = true;

  // Opacity at or below which the overlay is cleared and switched off.
  static constexpr float kDoneAlpha = 0.01f;

  void on_create() override;
  void on_frame() override;
};

}  // namespace game
