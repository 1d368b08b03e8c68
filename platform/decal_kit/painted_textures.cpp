#include "platform/decal_kit/painted_textures.h"

#include <algorithm>

#include "platform/engine/class_builder.h"
#include "platform/render/renderer.h"

namespace eng {

// Nothing to set in scene data: the kit adds this component as it paints.
ENG_DESCRIBE(PaintedTextures, b) {}

bool PaintedTextures::drawn(const Layer& l) const {
  // The renderer is a component of this object, so it lives as long as the layer does.
  const auto material = l.renderer->drawn_material();
  return material && material->texture(l.property) == l.painted;
}

PaintedTextures::Layer* PaintedTextures::layer(const Renderer& renderer, std::string_view property) {
  for (Layer& l : layers_)
    if (l.renderer == &renderer && l.property == property) return drawn(l) ? &l : nullptr;
  return nullptr;
}

PaintedTextures::Layer& PaintedTextures::add_layer(Layer layer) {
  std::erase_if(layers_, [&](const Layer& l) { return l.renderer == layer.renderer && l.property == layer.property; });
  layers_.push_back(std::move(layer));
  return layers_.back();
}

bool PaintedTextures::painted() const {
  for (const Layer& l : layers_) {
    if (!drawn(l)) continue;
    const auto& now = l.painted->pixels();
    if (l.original) {
      if (now != l.original->pixels()) return true;
    } else if (std::any_of(now.begin(), now.end(), [&](const Rgba8& p) { return p != l.blank; })) {
      return true;
    }
  }
  return false;
}

}  // namespace eng
