#pragma once
// The HUD's threat markers, on the screen's edge in the direction of a threat:
//   - a damage-direction marker for each recent blow that came from somewhere (the player's
//     remembered hurts), pointing at where it came from as the player turns, fading out
//     `hurt_life` seconds after the blow;
//   - an enemy marker for each enemy the player saw within the last `seen_memory` seconds (in
//     the view, within `sight_range`, no cover of `cover_layers` in between) that is now out
//     of the view, at where it was last seen.
// The markers are image widgets the scene places under a centred container (anchors at the
// middle); this behaviour moves them (RectLayout position, `edge_inset` reference pixels in
// from the container's edge), shows or hides them (their enabled flag) and fades them (the
// alpha of their scene colour). The newest blows and the nearest enemies take the markers
// there are. Times are game seconds; distances world units.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class Camera;
class ImageWidget;

class ThreatMarkers : public Behaviour {
  ENG_CLASS(ThreatMarkers, Behaviour)

 public:
  std::vector<Ref<ImageWidget>> hurt_markers;
  std::vector<Ref<ImageWidget>> enemy_markers;
  float hurt_life = 1.5f;
  float seen_memory = 5.0f;
  float sight_range = 80.0f;
  float edge_inset = 40.0f;
  std::vector<int32_t> cover_layers{0};

  void on_start() override;
  void on_frame() override;

 private:
  struct Sighting {
    Ref<Object> enemy;
    glm::vec3 where{0.0f};
    double time = 0.0;
  };
  void remember_sightings(const Camera& camera, double now);
  void place(ImageWidget& marker, float bearing, float opacity, float base_alpha);
  void hide_all();

  std::vector<Sighting> seen_;
  std::vector<float> hurt_alpha_, enemy_alpha_;  // the markers' scene alphas
};

}  // namespace eng
