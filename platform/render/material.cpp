/*
 * Keeps texture properties in a map by name, seeded with the main texture. Setting a texture may
 * add an entry, while offsets and scales go through find(), which warns about an unknown name, so
 * a new property needs its texture set first.
 */
#include "platform/render/material.h"

#include "platform/engine/log.h"

namespace eng {

Material::Material() { properties_.emplace(kMainTexture, TextureProperty{}); }

std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

std::shared_ptr<Texture> Material::texture(std::string_view name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? nullptr : it->second.texture;
}

void Material::set_texture(std::string_view name, std::shared_ptr<Texture> texture) {
  auto it = properties_.find(name);
  // The key string is built only for a new entry; the map's std::less<> lets lookups use the
  // string_view directly.
  if (it == properties_.end()) it = properties_.emplace(std::string(name), TextureProperty{}).first;
  it->second.texture = std::move(texture);
}

const Material::TextureProperty* Material::find(std::string_view name, const char* what) const {
  auto it = properties_.find(name);
  if (it != properties_.end()) return &it->second;
  log_warning("material has no texture property \"" + std::string(name) + "\"; its " + what + " is left alone");
  return nullptr;
}

glm::vec2 Material::texture_offset(std::string_view name) const {
  const TextureProperty* p = find(name, "offset");
  return p ? p->offset : glm::vec2(0.0f);
}

void Material::set_texture_offset(std::string_view name, glm::vec2 offset) {
  // find() supplies the check and the warning but returns a const pointer, so the write looks the
  // entry up again.
  if (find(name, "offset")) properties_.find(name)->second.offset = offset;
}

glm::vec2 Material::texture_scale(std::string_view name) const {
  const TextureProperty* p = find(name, "scale");
  return p ? p->scale : glm::vec2(1.0f);
}

void Material::set_texture_scale(std::string_view name, glm::vec2 scale) {
  if (find(name, "scale")) properties_.find(name)->second.scale = scale;
}

}  // namespace eng
