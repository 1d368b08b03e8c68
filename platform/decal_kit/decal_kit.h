#pragma once
// The texture-space decal kit: paints a decal texture into the textures of an object's
// renderers (the object's and its active children's), as projected from a spot along the
// spot's forward direction (decal_projection.h), and restores what it painted. One DecalKit
// per launch: engine.service<eng::DecalKit>() once install_decal_kit has run.
//
// Options: the decal colour (RGBA 0..1, opaque white unless set), size (world units across,
// kDefaultSize unless set) and texture property (the material's "_MainTex" unless set) hold
// for the next create_decal or restore only; every create_decal and restore clears them,
// whatever it painted.
//
// Textures: on first paint a renderer gets its own material instance and its own copy of the
// property's texture, which the instance draws from then on, so a texture shared with other
// renderers stays clean for them. A property that holds no texture gets a blank one of
// kBlankSide × kBlankSide pixels. The copy of the main texture (or its blank) takes the
// material colour into its texels, and the instance then draws in opaque white: the surface
// looks as before, and the paint shows in its own colour, not tinted by the surface's. What
// the copy held before any paint is kept as its unpainted original. Renderers whose material
// lacks the property, whose texture is a render target, or whose mesh has no texture
// coordinates take no paint. Meshes need texture coordinates without overlap for paint to
// land once.
//
// Restore moves the texels the decal covers back to their unpainted values, by the colour's
// alpha (exactly at alpha 1, half-way at 0.5); only renderers that took paint are touched.

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/texture.h"

namespace eng {

class Engine;
class Object;
class Renderer;

class DecalKit {
 public:
  static constexpr float kDefaultSize = 1.0f;
  static constexpr int kBlankSide = 256;

  // What one call changed.
  struct Outcome {
    int renderers = 0;  // renderers with at least one texel changed
    int texels = 0;     // texels changed, over all of them
  };

  void set_decal_color(glm::vec4 rgba);
  // A size that is not positive and finite logs a warning and is not taken.
  void set_decal_size(float world_units);
  // An empty name logs a warning and is not taken.
  void set_texture_property(std::string name);

  // Paints `decal` onto `target` and its children from the spot. A null decal paints nothing
  // (a warning line). The colour is remembered on `target` and on every painted object as the
  // colour of its last decal (PaintedTextures) when any texel changed.
  Outcome create_decal(Object& target, glm::vec3 spot_position, glm::quat spot_rotation,
                       const std::shared_ptr<Texture>& decal);
  // Takes the projected area of `target`'s painted textures back towards their unpainted state.
  Outcome restore(Object& target, glm::vec3 spot_position, glm::quat spot_rotation,
                  const std::shared_ptr<Texture>& decal);

 private:
  struct Options {
    glm::vec4 color{1.0f};
    float size = kDefaultSize;
    std::string property;  // empty: the main texture
  };
  enum class Mode { Paint, Restore };
  Outcome apply(Mode mode, Object& target, glm::vec3 spot_position, glm::quat spot_rotation,
                const std::shared_ptr<Texture>& decal);

  Options next_;
};

// Gives `engine` its DecalKit (keeps an existing one).
void install_decal_kit(Engine& engine);

// Whether `object` or one of its descendants (active or not) carries paint that a restore
// has not taken back.
bool carries_paint(const Object& object);

}  // namespace eng
