/*
 * Drives the decal kit from the mouse: on_frame picks painting or restoring, and both walk the
 * same aim line and choose a texture by the target's name. The colour in current is shared by the
 * two and outlives the frame, so what painting sets, restoring goes on to fade.
 */
#include "game/paint/painter1.h"

#include "game/paint/aim_line.h"
#include "names/scene_names.h"
#include "platform/decal_kit/decal_kit.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace game {

ENG_DESCRIBE(Painter1, b) {
  b.field(ENG_NAME(Decal))
      .field(ENG_NAME(Decal2))
      .field(ENG_NAME(DecalSize))
      .field(ENG_NAME(current))
      .field(ENG_NAME(RandomColor))
      .field(ENG_NAME(colors))
      .field(ENG_NAME(oneFrame));
}

void Painter1::on_frame() {
  const eng::Input* input = engine().service<eng::Input>();
  if (!input) return;
  // The press lasts one frame and paints once, while the held middle button restores on every
  // frame. A click wins when both happen together.
  if (input->mouse_down(0)) {
    current = glm::vec4(1.0f);
    paint_line();
  } else if (input->mouse_held(2)) {
    restore_line();
  }
}

void Painter1::paint_line() {
  eng::DecalKit* kit = engine().service<eng::DecalKit>();
  if (!kit) return;
  const glm::vec3 at = transform().position();
  const glm::quat turn = transform().rotation();
  auto decal = [&](eng::Object& target, const std::shared_ptr<eng::Texture>& texture) {
    // The kit is one service for the whole engine and Painter sets its own size there, so the size
    // is given anew before each decal.
    kit->set_decal_size(DecalSize);
    kit->create_decal(target, at, turn, texture);
  };
  for (const eng::RayHit& hit : paint::hits_along(object())) {
    eng::Object& target = *hit.object;
    kit->set_decal_color(current);
    // Names are tested before the tag, so a teddy that is also tagged as an enemy is painted by
    // the rule for its name.
    const std::string& name = target.name();
    if (name == names::kTeddyCustomShader) {
      decal(target, Decal2);
      kit->set_texture_property(kSliceGuide);
      kit->set_decal_color(current);
      decal(target, Decal2);
    } else if (name == names::kTeddyTransparent) {
      current.a = 1.0f;
      kit->set_decal_color(current);
      decal(target, Decal);
    } else if (name == names::kTeddyTransparentCutout) {
      decal(target, Decal2);
    } else if (target.tag() == names::kEnemyTag) {
      decal(target, Decal);
    }
  }
}

void Painter1::restore_line() {
  eng::DecalKit* kit = engine().service<eng::DecalKit>();
  if (!kit) return;
  const glm::vec3 at = transform().position();
  const glm::quat turn = transform().rotation();
  auto restore = [&](eng::Object& target, const std::shared_ptr<eng::Texture>& texture) {
    kit->set_decal_size(DecalSize);
    kit->restore(target, at, turn, texture);
  };
  for (const eng::RayHit& hit : paint::hits_along(object())) {
    eng::Object& target = *hit.object;
    kit->set_decal_color(current);
    const std::string& name = target.name();
    if (name == names::kTeddyCustomShader) {
      // The halved alpha stays in current and also applies to targets farther along the line. Two
      // such teddies on one line take it from 1 to 0.25 in a single frame; the next left click
      // brings it back to 1.
      current.a *= 0.5f;
      kit->set_decal_color(current);
      restore(target, Decal);
      kit->set_texture_property(kSliceGuide);
      kit->set_decal_color(current);
      restore(target, Decal);
    } else if (name == names::kTeddyTransparentCutout) {
      restore(target, Decal2);
    } else {
      // Unlike painting, restoring has no tag test: whatever else the line passes through, walls
      // included, is handed to the kit.
      restore(target, Decal);
    }
  }
}

}  // namespace game
