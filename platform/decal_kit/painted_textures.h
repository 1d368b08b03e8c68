#pragma once
// The paint on one object, kept by the decal kit on the objects it paints: for each of the
// object's renderers and texture properties that took paint, the renderer's own copy of the
// texture (which its material instance now draws) and the unpainted original that restore
// reads back; and the colour of the last decal created on the object. It goes with the
// object; a copy of the object starts without paint.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace eng {

class Renderer;

class PaintedTextures : public Component {
  ENG_CLASS(PaintedTextures, Component)

 public:
  struct Layer {
    const Renderer* renderer = nullptr;
    std::string property;
    std::shared_ptr<Texture> painted;         // drawn by the renderer's material instance
    std::shared_ptr<const Texture> original;  // the copy as it was before any paint; null for a blank
    Rgba8 blank{255, 255, 255, 255};          // a blank's unpainted colour
  };

  // The layer of a renderer's property while the renderer still draws its painted copy;
  // nullptr when it took no paint there, or its material has been replaced since.
  Layer* layer(const Renderer& renderer, std::string_view property);
  // Records a new layer (replacing a stale one of the same renderer and property).
  Layer& add_layer(Layer layer);

  // Whether some texel of a layer still drawn differs from its unpainted value.
  bool painted() const;

  // The colour (RGBA 0..1) of the last decal created on this object, if any landed.
  std::optional<glm::vec4> last_decal_color() const { return last_decal_color_; }
  void set_last_decal_color(glm::vec4 color) { last_decal_color_ = color; }

 private:
  bool drawn(const Layer& layer) const;
  std::vector<Layer> layers_;
  std::optional<glm::vec4> last_decal_color_;
};

}  // namespace eng
