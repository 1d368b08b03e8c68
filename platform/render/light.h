#pragma once
// A light of the scene: directional (sunlight along the object's forward axis, everywhere) or
// point (from the object's position, fading to nothing at its range).

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"

namespace eng {

enum class LightKind { Directional, Point };

// Written in scene data as "directional" or "point".
template <>
struct FieldCodec<LightKind> {
  static const char* kind() { return "light kind (\"directional\" or \"point\")"; }
  static Json read(LightKind k) { return k == LightKind::Point ? "point" : "directional"; }
  static std::string write(LightKind& k, const Json& j, const FieldContext*) {
    if (j == "directional") {
      k = LightKind::Directional;
    } else if (j == "point") {
      k = LightKind::Point;
    } else {
      return "expected \"directional\" or \"point\", found " + codec_detail::excerpt(j);
    }
    return {};
  }
  static void copy(LightKind& to, const LightKind& from, const CopyMap&) { to = from; }
};

class Light : public Component {
  ENG_CLASS(Light, Component)

 public:
  LightKind kind = LightKind::Directional;
  glm::vec4 color{1.0f};   // RGBA 0..1; alpha is not used
  float intensity = 1.0f;  // multiplies the colour
  float range = 10.0f;     // world units, point lights only

  // The direction the light travels (world, unit length): the object's forward axis.
  glm::vec3 direction() const;

 protected:
  void on_attached() override;
  void on_detached() override;
};

}  // namespace eng
