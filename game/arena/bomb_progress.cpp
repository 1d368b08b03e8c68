/*
 * Polls the bombs each frame and turns their state into a ring and countdown over one bomb, plus a
 * timed notice. on_frame refreshes the watch list, raises notices, drops bombs whose objects are
 * gone, and last picks the bomb for the read-out. Between frames it keeps the watched roots with
 * their went_off flags, the last defusal count and the time the notice ends.
 */
#include "game/arena/bomb_progress.h"

#include <limits>

#include "game/arena/bomb_progress_rules.h"
#include "game/arena/mine_defuse.h"
#include "game/match/gui_controller.h"
#include "names/scene_names.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/ui_system.h"

namespace game {

ENG_DESCRIBE(BombProgress, b) {
  b.field(ENG_NAME(ring))
      .field(ENG_NAME(countdown))
      .field(ENG_NAME(notice))
      .field(ENG_NAME(lift))
      .field(ENG_NAME(reach))
      .field(ENG_NAME(defuse_full))
      .field(ENG_NAME(explode_full))
      .field(ENG_NAME(step_seconds))
      .field(ENG_NAME(notice_seconds))
      .field(ENG_NAME(defused_words))
      .field(ENG_NAME(exploded_words));
}

namespace {

// The zone of a bomb root: the MineDefuse below it that counts.
MineDefuse* zone_of(const eng::Object& root) {
  // Only direct children are searched, and the first one marked isRadiusCollider wins.
  for (eng::Object* child : root.children())
    if (auto* m = child->get<MineDefuse>(); m && m->isRadiusCollider) return m;
  return nullptr;
}

// Both flags are checked because MineDefuse::ApplyDamage sets detonated on the root alone, while
// the countdown sets it on the zone and then on its parent's MineDefuse.
bool gone_off(const eng::Object& root) {
  const auto* self = root.get<MineDefuse>();
  const MineDefuse* zone = zone_of(root);
  return (self && self->detonated) || (zone && zone->detonated);
}

}  // namespace

void BombProgress::on_start() {
  // Starting from the current total keeps defusals counted before this start from raising a
  // notice.
  defused_seen_ = GuiController::bombsDefused;
  show_readout(false);
  if (eng::TextWidget* n = notice.get()) n->set_enabled(false);
  watch_bombs();
}

void BombProgress::watch_bombs() {
  for (eng::Object* o : engine().find_all_tagged(names::kBombTag)) {
    const auto* m = o->get<MineDefuse>();
    if (!m || m->isRadiusCollider) continue;
    bool known = false;
    for (const Watched& w : bombs_) known = known || w.root.get() == o;
    // Seeding went_off with the present state means a bomb that had already detonated when first
    // seen raises no notice.
    if (!known) bombs_.push_back(Watched{eng::Ref<eng::Object>(o), gone_off(*o)});
  }
}

void BombProgress::say(const std::string& words) {
  eng::TextWidget* n = notice.get();
  if (!n) return;
  n->text = words;
  n->set_enabled(true);
  notice_until_ = engine().time().time() + notice_seconds;
}

void BombProgress::show_readout(bool visible) {
  if (eng::ImageWidget* r = ring.get()) r->set_enabled(visible);
  if (eng::TextWidget* c = countdown.get()) c->set_enabled(visible);
}

void BombProgress::on_frame() {
  watch_bombs();
  // Notices: a bomb counted as defused, or one that has just gone off.
  if (GuiController::bombsDefused > defused_seen_) say(defused_words);
  defused_seen_ = GuiController::bombsDefused;
  for (Watched& w : bombs_) {
    // The root is tested before gone_off dereferences it; went_off then lets a bomb announce
    // itself once, although detonated stays set.
    if (!w.root || w.went_off || !gone_off(*w.root)) continue;
    w.went_off = true;
    say(exploded_words);
  }
  // The read-out loop below dereferences root without a test, so dead entries must be gone by
  // then.
  std::erase_if(bombs_, [](const Watched& w) { return !w.root; });
  // A match panel over the play screen (pause, game over, mission complete) hides it all.
  const bool covered = GuiController::pause || GuiController::gameOver || GuiController::missionComplete;
  if (eng::TextWidget* n = notice.get(); n && (covered || engine().time().time() >= notice_until_))
    n->set_enabled(false);
  if (covered) return show_readout(false);

  // The read-out over the nearest bomb still armed that is counting or near.
  const eng::ShooterPlayer* player = eng::find_player(engine());
  const eng::Camera* camera = player ? player->camera() : nullptr;
  if (!camera) return show_readout(false);
  const glm::vec3 eye = camera->transform().position();
  const MineDefuse* best = nullptr;
  const eng::Object* best_root = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const Watched& w : bombs_) {
    if (w.went_off || !w.root->active()) continue;
    const MineDefuse* zone = zone_of(*w.root);
    if (!zone) continue;
    const float d = glm::distance(eye, w.root->transform().position());
    // Distance counts only for bombs that qualify: with reach 8, an untouched bomb 10 units away
    // does not hide a counting one at 30. On a tie the earlier entry stays.
    if (d < best_distance &&
        bomb_progress::shows(zone->defuseCounter, defuse_full, zone->explodeCounter, explode_full, d, reach)) {
      best = zone;
      best_root = w.root.get();
      best_distance = d;
    }
  }
  if (!best) return show_readout(false);
  // The figures follow the bomb even while its place is out of the view.
  if (eng::ImageWidget* r = ring.get())
    r->set_fill_amount(bomb_progress::defused_fraction(best->defuseCounter, defuse_full));
  if (eng::TextWidget* c = countdown.get())
    c->text = bomb_progress::countdown_text(bomb_progress::seconds_left(best->explodeCounter, step_seconds));
  const glm::vec3 at = camera->world_to_screen(best_root->transform().position() + glm::vec3(0, lift, 0));
  const glm::vec2 view(camera->screen_size());
  // The negated depth test also hides the read-out when the depth is NaN.
  if (!(at.z > 0.0f) || at.x < 0.0f || at.y < 0.0f || at.x > view.x || at.y > view.y) return show_readout(false);
  const eng::UiSystem* ui = engine().service<eng::UiSystem>();
  const glm::vec2 screen = ui ? ui->screen_size() : view;
  // Camera pixels are scaled to the UI's size: (960, 540) in a 1920 x 1080 view becomes (480, 270)
  // on a 960 x 540 UI. The max avoids dividing by a zero-sized view.
  if (eng::ImageWidget* r = ring.get())
    eng::move_pivot_to(r->object(), glm::vec2(at) * (screen / glm::max(view, glm::vec2(1.0f))), screen);
  show_readout(true);
}

}  // namespace game
