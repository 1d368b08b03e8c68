#pragma once
// A material: the colour and the named texture properties ("_MainTex" the main one, others
// such as "_SliceGuide" for special surfaces) a renderer draws with, each texture with its
// own offset and scale in texture coordinates. Materials are shared assets; clone() makes the
// per-object copy a renderer draws once its own material is asked for.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace eng {

class Material {
 public:
  static constexpr const char* kAssetKind = "material";
  // The name of the main texture property, which every material has.
  static constexpr const char* kMainTexture = "_MainTex";

  struct TextureProperty {
    std::shared_ptr<Texture> texture;  // may be empty: the property exists but shows nothing
    glm::vec2 offset{0.0f};            // added to the texture coordinates (texture units)
    glm::vec2 scale{1.0f};             // multiplies the texture coordinates before the offset
  };

  // Opaque white, with the main texture property and no texture in it.
  Material();
  // A copy with the same colour and properties; the textures themselves are shared.
  std::shared_ptr<Material> clone() const;

  // RGBA, 0..1.
  glm::vec4 color() const { return color_; }
  void set_color(glm::vec4 color) { color_ = color; }

  bool has_property(std::string_view name) const { return properties_.find(name) != properties_.end(); }
  // The texture of a property, or nullptr when it has none or there is no such property.
  std::shared_ptr<Texture> texture(std::string_view name) const;
  // Sets a property's texture, adding the property when the material does not have it yet.
  void set_texture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> main_texture() const { return texture(kMainTexture); }
  void set_main_texture(std::shared_ptr<Texture> texture) { set_texture(kMainTexture, std::move(texture)); }

  // Offset and scale of a property's texture coordinates. An unknown property: a warning, and
  // reads give (0, 0) / (1, 1) while writes change nothing.
  glm::vec2 texture_offset(std::string_view name) const;
  void set_texture_offset(std::string_view name, glm::vec2 offset);
  glm::vec2 texture_scale(std::string_view name) const;
  void set_texture_scale(std::string_view name, glm::vec2 scale);

  // Every property by name, for the front end.
  const std::map<std::string, TextureProperty, std::less<>>& properties() const { return properties_; }

 private:
  const TextureProperty* find(std::string_view name, const char* what) const;
  glm::vec4 color_{1.0f};
  std::map<std::string, TextureProperty, std::less<>> properties_;
};

}  // namespace eng
