/*
 * Waits each frame for a fire press, then looks up the chosen colour, collects the hits on the aim
 * line and asks the decal kit for a splat on each enemy among them. The hits only pick the
 * targets; the splat itself is cast from this object's position and rotation.
 */
#include "game/paint/painter.h"

#include <algorithm>
#include <vector>

#include "game/common/enemy_hit.h"
#include "game/paint/aim_line.h"
#include "game/paint/fire_press.h"
#include "game/shop/paint_rules.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/decal_kit/decal_kit.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

ENG_DESCRIBE(Painter, b) {
  b.field(ENG_NAME(ic))
      .field(ENG_NAME(Decal))
      .field(ENG_NAME(Decal2))
      .field(ENG_NAME(DecalSize))
      .field(ENG_NAME(colors))
      .field(ENG_NAME(current))
      .field(ENG_NAME(RandomColor))
      .field(ENG_NAME(oneFrame))
      .field(ENG_NAME(rightMouseButton))
      .field(ENG_NAME(pressed));
}

void Painter::on_frame() {
  // Set before the press is tested, so a size from the scene object does not reach a splat fired
  // from here.
  DecalSize = kSplatSize;
  rightMouseButton = false;
  pressed = false;
  if (!ic || !paint::fire_pressed_this_frame(*ic)) return;
  shoot();
}

void Painter::shoot() {
  // Read at every shot, so a newly chosen colour shows on the next press.
  const int chosen = eng::store().get_int(keys::kGetColor);
  const std::optional<glm::vec4> colour = shop::paint_colour(colors, chosen);
  if (!colour) {
    eng::log_warning("Painter on \"" + object().path() + "\": no paint colour " + std::to_string(chosen) +
                     " in its table of " + std::to_string(colors.size()) + "; nothing painted");
    return;
  }
  // Alpha is forced to 1, so a table entry stored with alpha 0 still paints opaque.
  current = glm::vec4(glm::vec3(*colour), 1.0f);
  eng::DecalKit* kit = engine().service<eng::DecalKit>();
  if (!kit) return;
  const eng::Transform& spot = transform();
  // An enemy whose head and body are both on the line takes one splat from its body parts.
  std::vector<const eng::Object*> painted;
  for (const eng::RayHit& hit : paint::hits_along(object())) {
    kit->set_decal_color(current);
    // For a body part this gives the enemy it belongs to, and the splat goes onto that enemy, not
    // onto the part.
    eng::Object* enemy = enemy_hit(*hit.object);
    if (!enemy) continue;
    const bool already = std::find(painted.begin(), painted.end(), enemy) != painted.end();
    // A body part is skipped once its enemy has been painted, so body first and head second give
    // one splat; a hit on the enemy's own object is not skipped.
    if (enemy != hit.object && already) continue;
    if (!already) painted.push_back(enemy);
    kit->set_decal_size(DecalSize);
    kit->create_decal(*enemy, spot.position(), spot.rotation(), Decal);
  }
}

}  // namespace game
