#include "platform/decal_kit/decal_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/decal_kit/decal_projection.h"
#include "platform/decal_kit/painted_textures.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace eng {

void DecalKit::set_decal_color(glm::vec4 rgba) { next_.color = rgba; }

void DecalKit::set_decal_size(float world_units) {
  if (!(world_units > 0.0f) || !std::isfinite(world_units)) {
    log_warning("decal kit: a decal size of " + std::to_string(world_units) + " is not positive; size not set");
    return;
  }
  next_.size = world_units;
}

void DecalKit::set_texture_property(std::string name) {
  if (name.empty()) {
    log_warning("decal kit: an empty texture property name; the main texture stays the one painted");
    return;
  }
  next_.property = std::move(name);
}

DecalKit::Outcome DecalKit::create_decal(Object& target, glm::vec3 spot_position, glm::quat spot_rotation,
                                         const std::shared_ptr<Texture>& decal) {
  return apply(Mode::Paint, target, spot_position, spot_rotation, decal);
}

DecalKit::Outcome DecalKit::restore(Object& target, glm::vec3 spot_position, glm::quat spot_rotation,
                                    const std::shared_ptr<Texture>& decal) {
  return apply(Mode::Restore, target, spot_position, spot_rotation, decal);
}

namespace {

// A renderer without a material draws a plain one that has the main texture property only.
bool has_property(const Renderer& renderer, const std::string& property) {
  const auto drawn = renderer.drawn_material();
  return drawn ? drawn->has_property(property) : property == Material::kMainTexture;
}

uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Rgba8 to_rgba8(glm::vec4 c) { return Rgba8(channel(c.r), channel(c.g), channel(c.b), channel(c.a)); }

// Every texel multiplied by `tint` (RGBA 0..1), as the renderer would draw it.
void tinted(Texture& texture, glm::vec4 tint) {
  for (Rgba8& p : texture.writable_pixels())
    p = Rgba8(channel(p.r / 255.0f * tint.r), channel(p.g / 255.0f * tint.g), channel(p.b / 255.0f * tint.b),
              channel(p.a / 255.0f * tint.a));
  texture.mark_changed(PixelRect{0, 0, texture.width(), texture.height()});
}

PaintedTextures& paint_record(Object& object) {
  if (auto* p = object.get<PaintedTextures>()) return *p;
  return *object.add<PaintedTextures>();
}

// The renderer's layer for `property`, made on first paint: its own texture copy in its own
// material instance. nullptr when the renderer cannot take paint there.
PaintedTextures::Layer* layer_to_paint(Renderer& renderer, const std::string& property) {
  if (auto* existing = renderer.object().get<PaintedTextures>())
    if (auto* l = existing->layer(renderer, property)) return l;
  const std::shared_ptr<Material> drawn = renderer.drawn_material();
  if (!has_property(renderer, property)) return nullptr;
  const std::shared_ptr<Texture> current = drawn ? drawn->texture(property) : nullptr;
  if (current && current->is_render_target()) return nullptr;
  PaintedTextures::Layer layer;
  layer.renderer = &renderer;
  layer.property = property;
  // The material's colour tints the main texture as it is drawn, and it would tint the paint
  // as well (red paint on a red jersey would not show at all). The copy takes the tint into
  // its texels instead and the instance draws in white: the surface looks as it did, and the
  // paint shows in its own colour.
  const glm::vec4 tint = drawn && property == Material::kMainTexture ? drawn->color() : glm::vec4(1.0f);
  const bool bake = tint != glm::vec4(1.0f);
  if (current) {
    layer.painted = current->clone();
    if (bake) {
      tinted(*layer.painted, tint);
      layer.original = layer.painted->clone();
    } else {
      layer.original = current;
    }
  } else {
    if (bake) layer.blank = to_rgba8(tint);
    layer.painted = std::make_shared<Texture>(DecalKit::kBlankSide, DecalKit::kBlankSide, layer.blank);
  }
  const std::shared_ptr<Material> own = renderer.material();
  own->set_texture(property, layer.painted);
  if (bake) own->set_color(glm::vec4(1.0f));
  return &paint_record(renderer.object()).add_layer(std::move(layer));
}

PaintedTextures::Layer* layer_to_restore(Renderer& renderer, const std::string& property) {
  auto* record = renderer.object().get<PaintedTextures>();
  return record ? record->layer(renderer, property) : nullptr;
}

}  // namespace

DecalKit::Outcome DecalKit::apply(Mode mode, Object& target, glm::vec3 spot_position, glm::quat spot_rotation,
                                  const std::shared_ptr<Texture>& decal) {
  const Options options = next_;
  next_ = Options{};
  Outcome outcome;
  const char* verb = mode == Mode::Paint ? "paint" : "restore";
  if (!decal) {
    log_warning(std::string("decal kit: no decal texture to ") + verb + " \"" + target.path() + "\" with");
    return outcome;
  }
  const std::string property = options.property.empty() ? Material::kMainTexture : options.property;

  // Everything the decal can reach: live renderers with a mesh that has texture coordinates.
  struct Candidate {
    Renderer* renderer;
    decal::Surface surface;
  };
  std::vector<Candidate> candidates;
  std::vector<decal::Surface> surfaces;
  bool any_property = false;
  for (Renderer* r : target.get_all_in_children<Renderer>()) {
    const auto mesh = r->drawn_mesh();
    if (!r->live() || !mesh || mesh->uv().size() != mesh->vertex_count() || mesh->triangle_count() == 0) continue;
    any_property = any_property || has_property(*r, property);
    decal::Surface s{mesh.get(), r->transform().local_to_world()};
    candidates.push_back({r, s});
    surfaces.push_back(s);
  }
  if (!candidates.empty() && !any_property) {
    log_warning("decal kit: no renderer of \"" + target.path() + "\" has the texture property \"" + property +
                "\"; nothing to " + verb);
    return outcome;
  }
  const decal::DecalSpot spot{spot_position, spot_rotation, options.size};
  const std::optional<float> distance = decal::box_distance(surfaces, spot);
  if (!distance) return outcome;
  const decal::DecalBox box{spot, *distance};

  for (const Candidate& c : candidates) {
    // A texture copy is made only for a renderer the decal reaches.
    if (mode == Mode::Paint && !decal::reaches(c.surface, box)) continue;
    PaintedTextures::Layer* layer =
        mode == Mode::Paint ? layer_to_paint(*c.renderer, property) : layer_to_restore(*c.renderer, property);
    if (!layer) continue;
    const auto material = c.renderer->drawn_material();
    const decal::UvMapping mapping{material->texture_scale(property), material->texture_offset(property)};
    const decal::Coverage covered =
        mode == Mode::Paint ? decal::paint(*layer->painted, c.surface, mapping, box, *decal, options.color)
                            : decal::restore(*layer->painted, c.surface, mapping, box, *decal,
                                             decal::Unpainted{layer->original.get(), layer->blank}, options.color.a);
    if (covered.texels == 0) continue;
    ++outcome.renderers;
    outcome.texels += covered.texels;
    if (mode == Mode::Paint) paint_record(c.renderer->object()).set_last_decal_color(options.color);
  }
  if (mode == Mode::Paint && outcome.texels > 0) paint_record(target).set_last_decal_color(options.color);
  return outcome;
}

void install_decal_kit(Engine& engine) {
  if (!engine.service<DecalKit>()) engine.set_service(std::make_shared<DecalKit>());
}

bool carries_paint(const Object& object) {
  for (const PaintedTextures* p : object.get_all_in_children<PaintedTextures>(true))
    if (p->painted()) return true;
  return false;
}

}  // namespace eng
