#pragma once
// Fades of a panel's image when the panel is shown, in game time: PanelFadeIn takes the
// image's opacity to 0.5 over 1.5 seconds, PanelFadeOut to 0 over 1 second.

#include "platform/engine/behaviour.h"

namespace game {

class PanelFadeIn : public eng::Behaviour {
  ENG_CLASS(PanelFadeIn, eng::Behaviour)
 public:
  void on_enable() override;
};

class PanelFadeOut : public eng::Behaviour {
  ENG_CLASS(PanelFadeOut, eng::Behaviour)
 public:
  void on_enable() override;
};

}  // namespace game
