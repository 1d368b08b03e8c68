/*
 * Points HUD markers on the screen's edge at recent blows and at enemies that have just left the
 * view. on_start records the markers' scene alphas, from which later fades are scaled, and hides
 * the markers. Each frame on_frame hands the newest unfaded blows to the hurt markers, then
 * refreshes the sightings kept in seen_ and gives the nearest ones out of view to the enemy
 * markers. place() turns a bearing into a position on the edge, and markers left over are switched
 * off.
 */
#include "platform/shooter_kit/threat_markers.h"

#include <algorithm>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/threat_marker_rules.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace eng {

ENG_DESCRIBE(ThreatMarkers, b) {
  b.field(ENG_NAME(hurt_markers))
      .field(ENG_NAME(enemy_markers))
      .field(ENG_NAME(hurt_life))
      .field(ENG_NAME(seen_memory))
      .field(ENG_NAME(sight_range))
      .field(ENG_NAME(edge_inset))
      .field(ENG_NAME(cover_layers));
}

namespace {

// An empty slot still gets an entry, so an index here matches the same index in the marker list;
// on_frame looks alphas up that way.
std::vector<float> alphas_of(const std::vector<Ref<ImageWidget>>& markers) {
  std::vector<float> out;
  out.reserve(markers.size());
  for (const Ref<ImageWidget>& m : markers) out.push_back(m ? m->color.a : 1.0f);
  return out;
}

// The height of a body's middle above its feet: where a marker points and the eye looks.
constexpr float kBodyMiddle = 1.0f;

}  // namespace

// The alphas must be read before the first place(), which overwrites them: a marker set to 0.8 in
// the scene and shown at half opacity holds 0.4 afterwards.
void ThreatMarkers::on_start() {
  hurt_alpha_ = alphas_of(hurt_markers);
  enemy_alpha_ = alphas_of(enemy_markers);
  hide_all();
}

void ThreatMarkers::hide_all() {
  for (Ref<ImageWidget>& m : hurt_markers)
    if (m) m->set_enabled(false);
  for (Ref<ImageWidget>& m : enemy_markers)
    if (m) m->set_enabled(false);
}

void ThreatMarkers::place(ImageWidget& marker, float bearing, float opacity, float base_alpha) {
  Object* parent = marker.object().parent();
  auto* layout = marker.object().get<RectLayout>();
  const UiSystem* ui = engine().service<UiSystem>();
  const glm::vec2 screen = ui ? ui->screen_size() : glm::vec2(1280, 720);
  const std::optional<glm::vec2> room = parent ? layout_size(*parent, screen) : std::nullopt;
  if (!layout || !room) return;
  // The inset comes off each half extent: a 1280 x 720 container with an inset of 40 gives 600 x
  // 320, so a bearing of pi/2 lands at (600, 0) and pi/4 at (600, 320). An inset beyond the half
  // extent is cut to 0 on that axis.
  const glm::vec2 half = glm::max(*room * 0.5f - glm::vec2(edge_inset), glm::vec2(0.0f));
  layout->position = threat::edge_point(bearing, half);
  marker.color.a = base_alpha * opacity;
  marker.set_enabled(true);
}

void ThreatMarkers::remember_sightings(const Camera& camera, double now) {
  // Drops enemies that are gone, dead or inactive. Sightings that have merely grown old stay here;
  // on_frame filters those by seen_memory.
  std::erase_if(seen_, [](const Sighting& s) {
    const NpcDamage* npc = s.enemy ? s.enemy->get<NpcDamage>() : nullptr;
    return !npc || npc->dead() || !s.enemy->active();
  });
  const glm::vec3 eye = camera.transform().position();
  const glm::vec2 screen(camera.screen_size());
  // With no cover layers the mask stays 0 and the linecast is skipped, so being in range and on
  // screen is enough to count as seen.
  LayerMask cover = 0;
  for (int32_t layer : cover_layers) cover |= layer_bit(layer);
  PhysicsWorld* physics = engine().service<PhysicsWorld>();
  for (const NpcRegistry::Entry& e : NpcRegistry::of(engine()).npcs()) {
    if (e.npc->dead() || e.side() == kPlayerSide) continue;
    Object& body = e.npc->object();
    const glm::vec3 middle = body.transform().position() + glm::vec3(0, kBodyMiddle, 0);
    if (glm::distance(middle, eye) > sight_range) continue;
    if (!threat::on_screen(camera.world_to_screen(middle), screen)) continue;
    if (physics && cover && physics->linecast(eye, middle, cover)) continue;  // behind cover
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Sighting& s) { return s.enemy.get() == &body; });
    if (it == seen_.end()) it = seen_.insert(seen_.end(), Sighting{Ref<Object>(&body), middle, now});
    it->where = middle;
    it->time = now;
  }
}

void ThreatMarkers::on_frame() {
  ShooterPlayer* player = find_player(engine());
  const Camera* camera = player ? player->camera() : nullptr;
  if (!player || !camera) {
    hide_all();
    return;
  }
  const double now = engine().time().time();
  const Transform& view = camera->transform();
  const glm::vec3 eye = view.position();

  // Damage directions, newest blow first.
  const std::vector<ShooterPlayer::Hurt>& hurts = player->recent_hurts();
  size_t used = 0;
  for (auto it = hurts.rbegin(); it != hurts.rend() && used < hurt_markers.size(); ++it) {
    const float opacity = threat::hurt_fade(static_cast<float>(now - it->time), hurt_life);
    // A faded blow takes no marker, so `used` moves on only for blows that are shown.
    if (opacity <= 0.0f) continue;
    if (ImageWidget* m = hurt_markers[used].get())
      place(*m, threat::bearing(eye, view.forward(), view.right(), it->from), opacity, hurt_alpha_[used]);
    ++used;
  }
  for (; used < hurt_markers.size(); ++used)
    if (ImageWidget* m = hurt_markers[used].get()) m->set_enabled(false);

  // Enemies seen lately and out of the view now, nearest first.
  remember_sightings(*camera, now);
  // An enemy in view this frame was just stamped with `now`, so `s.time < now` leaves it out. The
  // pointers hold only while seen_ is unchanged, which is why the sightings are refreshed first.
  std::vector<const Sighting*> off;
  for (const Sighting& s : seen_)
    if (now - s.time <= seen_memory && s.time < now) off.push_back(&s);
  std::sort(off.begin(), off.end(), [&](const Sighting* a, const Sighting* b) {
    return glm::distance(a->where, eye) < glm::distance(b->where, eye);
  });
  for (size_t i = 0; i < enemy_markers.size(); ++i) {
    ImageWidget* m = enemy_markers[i].get();
    if (!m) continue;
    if (i < off.size())
      place(*m, threat::bearing(eye, view.forward(), view.right(), off[i]->where), 1.0f, enemy_alpha_[i]);
    else
      m->set_enabled(false);
  }
}

}  // namespace eng
