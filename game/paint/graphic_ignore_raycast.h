#pragma once
// A user-interface graphic that never catches a touch or click: the UI's raycast filter is
// refused at every point, so the press goes to whatever lies below the graphic.

#include "platform/engine/behaviour.h"
#include "platform/ui/raycast_filter.h"

namespace game {

class GraphicIgnoreRaycast : public eng::Behaviour, public eng::RaycastFilter {
  ENG_CLASS(GraphicIgnoreRaycast, eng::Behaviour)

 public:
  bool accepts_ray(glm::vec2 /*screen_point*/) const override { return false; }
};

}  // namespace game
