#include "bot/bot_match.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "names/scene_names.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/random_bits.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/body_part_damage.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/nav_world.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_layers.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/ui/image_widget.h"

namespace app {

namespace names = game::names;

namespace {

constexpr double kSpotInterval = 0.1;    // seconds between looks around for enemies
constexpr float kSightRange = 60.0f;     // farthest enemy it turns to
constexpr float kTurnPixels = 70.0f;     // most the pad finger moves in one frame
constexpr float kPadMargin = 24.0f;      // the pad finger is put down afresh this near an edge
constexpr float kCornerReached = 0.45f;  // a path corner this near counts as passed
constexpr double kReplanSeconds = 2.0;
constexpr double kWatchSeconds = 3.0;      // after a fight, watching where the enemy was
constexpr double kCoverRest = 1.5;         // looking out from each cover point on the way
constexpr float kCoverHop = 14.0f;         // farthest next cover point
constexpr float kDuckAfterDamage = 10.0f;  // hit points lost in a burst before ducking
constexpr double kDuckSeconds = 1.7;
constexpr double kPeekSeconds = 1.0;  // up and firing at a time, facing several
constexpr int kPeekCrowd = 2;         // enemies with a clear line to it: time for short peeks
constexpr float kPeekStepMin = 1.8f;  // metres along the cover to the next peek
constexpr float kPeekStepMax = 5.0f;
// A little above the top of the crouching body that the enemies' markers look for over cover, so
// that a line only grazing the cover does not count as hiding it.
constexpr float kHiddenHeadMargin = 0.05f;
constexpr float kStandingChest = 1.3f;
constexpr double kSightingMemory = 5.0;    // seconds an enemy seen counts as still watching from where it stood
constexpr double kHuntMemory = 30.0;       // seconds the spot is kept in mind to look for it there
constexpr float kSpotChecked = 3.0f;       // metres from a remembered spot: seen to be empty
constexpr float kCoveredReach = 8.0f;      // farthest cover point it moves to for one that hides it
constexpr int kCrowd = 3;                  // enemies with a clear line to it: too many to walk up to
constexpr double kExposureInterval = 0.5;  // seconds between counts of the enemies it sees
constexpr float kZoneLimit = 14.0f;        // seconds in a bomb's zone before leaving it alone
constexpr float kEnoughStickTravel = 0.05f;
constexpr float kRunAhead = 0.7f;              // of the stick's travel forward: RUN held (it runs only forward)
constexpr float kBlastReach = 2.5f;            // zone radii from a beeping bomb that are not safe
constexpr float kAimSpread = 0.2f;             // above and below a body part's centre, for the clear-line test
constexpr double kMissesBeforeGivingUp = 1.5;  // seconds of fire without a hit on the target
constexpr double kIgnoreSeconds = 4.0;         // an enemy the shots do not reach is left alone this long
constexpr float kBodyHalfWidth = 0.5f;         // metres: a shot this far off a body's middle mostly still lands
constexpr float kQuieterReach = 7.0f;          // farthest cover point it moves to in a fight
constexpr double kQuieterInterval = 1.5;       // seconds between looks for such a point
constexpr float kHeadAimWidth = 0.3f;          // metres of cone at most for a shot at a head alone
// Metres of cone within which the head is the mark: at the edge the head's ball (0.16 m) takes
// some two fifths of the shots and some of the rest land on the shoulders, about what a round
// at the body does; nearer, the magazine lasts for more enemies.
constexpr float kHeadSureWidth = 0.26f;
constexpr float kWatcherCost = 3.0f;  // metres of walk a cover point is worth per enemy fewer it looks out at

// The novice (a person new to the game).
constexpr float kNoviceTurnPixels = 28.0f;     // a finger's pace on the look pad, per frame
constexpr float kNoviceOvershootMax = 12.0f;   // degrees past the target a turn may carry
constexpr double kNoviceOvershootFade = 0.45;  // seconds for the overshoot to fall to a third
constexpr float kNoviceDriftYaw = 1.1f;        // degrees the aim wanders while held on a target
constexpr float kNoviceDriftPitch = 0.6f;
constexpr double kNoviceMissesBeforeGivingUp = 3.0;
constexpr double kNoviceForgets = 1.0;    // out of sight this long: a new sighting, a new reaction
constexpr double kLookRound = 2.5;        // seconds looking round at each cover point, roaming
constexpr double kNoviceTurnAbout = 1.2;  // hit from out of view: turning round this long

glm::vec3 along_yaw(float yaw_degrees) {
  const float r = glm::radians(yaw_degrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

bool is_down(const eng::Object& enemy) {
  const auto* d = enemy.get<eng::NpcDamage>();
  return d && d->dead();
}

}  // namespace

glm::vec2 MatchPlayer::stick_for(glm::vec3 direction, glm::vec3 forward, glm::vec3 right) {
  const glm::vec3 d = flat(direction), f = flat(forward), r = flat(right);
  if (glm::length(d) < 1e-4f || glm::length(f) < 1e-4f || glm::length(r) < 1e-4f) return glm::vec2(0.0f);
  const glm::vec3 n = glm::normalize(d);
  glm::vec2 s(glm::dot(n, glm::normalize(r)), glm::dot(n, glm::normalize(f)));
  return glm::length(s) > 1e-4f ? glm::normalize(s) : glm::vec2(0.0f);
}

glm::vec2 MatchPlayer::view_angles(glm::vec3 direction) {
  if (glm::length(direction) < 1e-6f) return glm::vec2(0.0f);
  const glm::vec3 n = glm::normalize(direction);
  return {glm::degrees(std::atan2(n.x, n.z)), glm::degrees(std::asin(std::clamp(n.y, -1.0f, 1.0f)))};
}

void MatchPlayer::reset() {
  const bool novice = novice_;
  *this = MatchPlayer();
  novice_ = novice;
}

bool MatchPlayer::on_screen(const eng::Camera& camera, glm::vec3 point) {
  const glm::vec3 at = camera.world_to_screen(point);
  const glm::vec2 size = camera.screen_size();
  return at.z > 0.05f && at.x >= 0.0f && at.y >= 0.0f && at.x <= size.x && at.y <= size.y;
}

bool MatchPlayer::perceives(const eng::ShooterPlayer& player, glm::vec3 point) const {
  return !novice_ || (player.camera() && on_screen(*player.camera(), point));
}

double MatchPlayer::draw(double lo, double hi) { return eng::random_bits::between(random_, lo, hi); }

bool MatchPlayer::reacted_to(eng::Object& seen) {
  if (noticed_.get() != &seen || now_ - noticed_last_ > kNoviceForgets) {
    noticed_ = &seen;
    react_at_ = now_ + draw(kNoviceReactionMin, kNoviceReactionMax);
  }
  noticed_last_ = now_;
  return now_ >= react_at_;
}

glm::vec2 MatchPlayer::aim_error() const {
  if (!novice_) return glm::vec2(0.0f);
  const float fade = static_cast<float>(std::exp(-(now_ - overshoot_at_) / kNoviceOvershootFade));
  const auto wave = [this](double hz, float phase) {
    return static_cast<float>(std::sin(now_ * hz * 2.0 * 3.14159265358979 + phase));
  };
  const glm::vec2 drift(kNoviceDriftYaw * (0.7f * wave(0.37, drift_phase_.x) + 0.3f * wave(1.3, drift_phase_.y)),
                        kNoviceDriftPitch * wave(0.29, drift_phase_.y));
  return overshoot_ * fade + drift;
}

void MatchPlayer::start_overshoot(eng::ShooterPlayer& player, glm::vec3 point) {
  const eng::Camera* cam = player.camera();
  const eng::PlayerMotion* motion = player.motion();
  const eng::CameraRig* rig = player.camera_rig();
  if (!cam || !motion || !rig) return;
  const glm::vec2 want = view_angles(point - cam->transform().position());
  glm::vec2 turn(std::remainder(want.x - motion->yaw, 360.0f), want.y - rig->pitch);
  turn *= static_cast<float>(draw(0.15, 0.4));
  if (glm::length(turn) > kNoviceOvershootMax) turn = glm::normalize(turn) * kNoviceOvershootMax;
  overshoot_ = turn + glm::vec2(static_cast<float>(draw(-1.0, 1.0)), static_cast<float>(draw(-0.5, 0.5)));
  overshoot_at_ = now_;
}

bool MatchPlayer::find_controls(eng::Engine& engine) {
  auto stick = stick_point(engine);
  auto pad = pad_point(engine);
  auto fire = touch_button_point(engine, "Fire");
  auto crouch = touch_button_point(engine, "Crouch");
  if (!stick || !pad || !fire || !crouch) return false;
  stick_ = *stick;
  pad_ = *pad;
  fire_ = *fire;
  crouch_ = *crouch;
  reload_ = touch_button_point(engine, "Reload");
  sprint_ = touch_button_point(engine, "Sprint");
  controls_found_ = true;
  return true;
}

void MatchPlayer::let_go(eng::Engine& engine, BotFingers& fingers) {
  for (FingerJob job : {FingerJob::Stick, FingerJob::Pad, FingerJob::Fire, FingerJob::Crouch, FingerJob::Sprint})
    fingers.lift(engine, job);
}

std::optional<glm::vec3> MatchPlayer::clear_point(eng::Engine& engine, eng::Object& enemy, glm::vec3 eye, uint32_t mask,
                                                  HeadAim heads) const {
  auto* physics = engine.service<eng::PhysicsWorld>();
  if (!physics) return std::nullopt;
  // A head in the open (a blow there counts double): its centre with nothing in between.
  const auto head = [&]() -> std::optional<glm::vec3> {
    for (eng::BodyPartDamage* part : enemy.get_all_in_children<eng::BodyPartDamage>()) {
      if (!part->head || !part->object().active()) continue;
      for (eng::Collider* c : part->object().get_all<eng::Collider>()) {
        if (!c->live() || c->is_trigger()) continue;
        const glm::vec3 centre = c->world_center();
        const auto hit = physics->linecast(eye, centre, mask);
        if (!hit || hit->collider == c) return centre;
      }
    }
    return std::nullopt;
  };
  if (heads == HeadAim::First)
    if (auto at = head()) return at;
  // The parts that carry the enemy's tag (its body). A part counts as in the open when at least
  // two of three lines to it (its centre, a little above, a little below) reach it: a line that
  // only grazes the top of cover sends most shots into the cover.
  int tried = 0;
  for (eng::Collider* c : enemy.get_all_in_children<eng::Collider>()) {
    if (!c->live() || c->is_trigger() || c->object().tag() != enemy.tag()) continue;
    if (++tried > 3) break;
    const glm::vec3 centre = c->world_center();
    glm::vec3 sum(0.0f);
    int clear = 0;
    for (float dy : {0.0f, kAimSpread, -kAimSpread}) {
      const glm::vec3 point = centre + glm::vec3(0.0f, dy, 0.0f);
      const auto hit = physics->linecast(eye, point, mask);
      if (!hit || hit->collider == c) {
        sum += point;
        ++clear;
      }
    }
    if (clear >= 2) return sum / static_cast<float>(clear);
  }
  // The body hidden: a head showing over the cover, when the shots land close enough together.
  if (heads == HeadAim::WhenHidden) return head();
  return std::nullopt;
}

MatchPlayer::HeadAim MatchPlayer::head_aim(const eng::Weapon* weapon, float distance) {
  if (!weapon || !weapon->is_firearm() || weapon->pellets > 1 || distance > weapon->range) return HeadAim::Never;
  const float cone = distance * std::tan(glm::radians(std::clamp(weapon->spread, 0.0f, 45.0f)));
  return cone <= kHeadSureWidth ? HeadAim::First : cone <= kHeadAimWidth ? HeadAim::WhenHidden : HeadAim::Never;
}

std::optional<MatchPlayer::Sight> MatchPlayer::spot_enemy(eng::Engine& engine, eng::ShooterPlayer& player,
                                                          glm::vec3 eye) const {
  const eng::Weapon* weapon = player.current_weapon();
  // What the marker's shot would hit on the way; without a firearm, anything but the player.
  const uint32_t mask = weapon && weapon->is_firearm() ? weapon->hit_mask() : ~eng::layer_bit(player.object().layer());
  std::optional<Sight> best;
  for (eng::Object* o : engine.find_all_tagged(names::kEnemyTag)) {
    if (is_down(*o) || (o == ignored_.get() && now_ < ignore_until_)) continue;
    const float rough = glm::length(o->transform().position() - eye);
    if (rough > kSightRange) continue;
    // Keeping to the enemy in the sights unless another is much nearer.
    const float weight = o == target_.get() ? 0.7f : 1.0f;
    if (best && rough * weight >= best->distance) continue;
    const auto point = clear_point(engine, *o, eye, mask, head_aim(weapon, rough));
    if (!point || !perceives(player, *point)) continue;
    best = Sight{o, *point, rough * weight};
  }
  return best;
}

float MatchPlayer::look_at(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 point,
                           glm::vec2 error) {
  const eng::Camera* cam = player.camera();
  eng::PlayerMotion* motion = player.motion();
  eng::CameraRig* rig = player.camera_rig();
  auto* pad = dynamic_cast<eng::TouchPad*>(pad_.control);
  if (!cam || !motion || !rig || !pad) return 180.0f;
  const glm::vec3 eye = cam->transform().position();
  const glm::vec3 to = point - eye;
  if (glm::length(to) < 1e-3f) return 0.0f;
  const glm::vec2 want = view_angles(to) + error;
  const float yaw_error = std::remainder(want.x - motion->yaw, 360.0f);
  const float pitch_error = std::clamp(want.y, rig->min_pitch, rig->max_pitch) - rig->pitch;
  // How far the view is from where it aims (the point itself when there is no error).
  const float off =
      error == glm::vec2(0.0f)
          ? glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), cam->transform().forward()), -1.0f, 1.0f)))
          : std::hypot(yaw_error, want.y - rig->pitch);
  // Degrees the view turns per pixel the finger moves on the pad.
  const float gain = motion->current_look_speed() * pad->sensitivity / std::max(pad->ui_scale(), 1e-3f);
  if (!(gain > 0.0f)) return off;
  glm::vec2 move(yaw_error / gain, pitch_error / gain);
  const float most = novice_ ? kNoviceTurnPixels : kTurnPixels;
  if (glm::length(move) > most) move = glm::normalize(move) * most;
  if (!fingers.is_down(FingerJob::Pad)) {
    fingers.put_down(engine, FingerJob::Pad, pad_.point);
    return off;  // it turns from the next move on
  }
  if (glm::length(move) < 0.05f) return off;
  const glm::vec2 next = fingers.at(FingerJob::Pad) + move;
  const eng::Input* input = engine.service<eng::Input>();
  const glm::vec2 screen = input ? glm::vec2(input->screen_width(), input->screen_height()) : glm::vec2(1280, 720);
  if (next.x < kPadMargin || next.y < kPadMargin || next.x > screen.x - kPadMargin || next.y > screen.y - kPadMargin) {
    fingers.lift(engine, FingerJob::Pad);  // out of room: put down afresh at the next frame
    return off;
  }
  fingers.move_to(engine, FingerJob::Pad, next);
  return off;
}

void MatchPlayer::walk_along(eng::Engine& engine, BotFingers& fingers, glm::vec3 direction, glm::vec3 forward,
                             glm::vec3 right) {
  const glm::vec2 s = stick_for(direction, forward, right);
  if (glm::length(s) < kEnoughStickTravel) {
    stand_still(engine, fingers);
    return;
  }
  const glm::vec2 at = stick_.centre + s * stick_.half_size.x * 0.95f;
  if (!fingers.is_down(FingerJob::Stick)) fingers.put_down(engine, FingerJob::Stick, stick_.point);
  fingers.move_to(engine, FingerJob::Stick, at);
  // Walking ahead on its feet in a fight (or out of a blast's way): RUN held, the way across
  // open ground takes less of the enemies' time to aim (the marker fires as well at a run).
  // The novice does not think of it.
  const bool hurry = plan_ == Plan::Fight || fleeing_;
  const bool run = sprint_ && !novice_ && hurry && s.y > kRunAhead && !fingers.is_down(FingerJob::Crouch);
  if (run && !fingers.is_down(FingerJob::Sprint))
    fingers.put_down(engine, FingerJob::Sprint, sprint_->point);
  else if (!run)
    fingers.lift(engine, FingerJob::Sprint);
}

void MatchPlayer::stand_still(eng::Engine& engine, BotFingers& fingers) {
  fingers.lift(engine, FingerJob::Stick);
  fingers.lift(engine, FingerJob::Sprint);
}

bool MatchPlayer::plan_path(eng::Engine& engine, glm::vec3 from, glm::vec3 to) {
  path_.clear();
  next_corner_ = 0;
  goal_ = to;
  replan_at_ = now_ + kReplanSeconds;
  return eng::NavWorld::of(engine).grid().find_path(from, to, path_) && !path_.empty();
}

bool MatchPlayer::follow_path(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 feet,
                              bool look_ahead) {
  while (next_corner_ < path_.size() && glm::length(flat(path_[next_corner_] - feet)) < kCornerReached) ++next_corner_;
  if (next_corner_ >= path_.size()) {
    stand_still(engine, fingers);
    return true;
  }
  const glm::vec3 corner = path_[next_corner_];
  // Looking the way it goes, level (unless it keeps an eye on an enemy meanwhile).
  if (look_ahead)
    look_at(engine, fingers, player, glm::vec3(corner.x, feet.y + 1.6f, corner.z) + flat(corner - feet) * 2.0f);
  walk_along(engine, fingers, corner - feet, player.transform().forward(), player.transform().right());
  // Stuck against something: another way at once.
  if (now_ >= moved_check_) {
    if (glm::length(flat(feet - moved_from_)) < 0.3f && fingers.is_down(FingerJob::Stick)) replan_at_ = now_;
    moved_from_ = feet;
    moved_check_ = now_ + 1.5;
  }
  return false;
}

std::optional<glm::vec3> MatchPlayer::next_cover(eng::Engine& engine, glm::vec3 feet, glm::vec3 enemy) const {
  const eng::NavGrid& grid = eng::NavWorld::of(engine).grid();
  const float to_enemy = glm::length(flat(enemy - feet));
  std::optional<glm::vec3> best;
  float best_score = 0.0f;
  for (const eng::NavGrid::Cell& cell : grid.cover_cells()) {
    const glm::vec3 c = grid.centre_of(cell);
    const float from_me = glm::length(flat(c - feet));
    const float from_enemy = glm::length(flat(c - enemy));
    // A step forward: nearer the enemy by a few metres, not next to it, within a short run.
    if (from_me > kCoverHop || from_me < 2.0f || from_enemy > to_enemy - 3.0f || from_enemy < 6.0f) continue;
    const float score = from_enemy + 0.5f * from_me;
    if (!best || score < best_score) {
      best = c;
      best_score = score;
    }
  }
  return best;
}

std::optional<glm::vec3> MatchPlayer::quieter_spot(eng::Engine& engine, glm::vec3 feet) const {
  const eng::NavGrid& grid = eng::NavWorld::of(engine).grid();
  std::vector<glm::vec3> picked;
  for (const eng::NavGrid::Cell& cell : grid.cover_cells()) {
    const glm::vec3 c = grid.centre_of(cell);
    const float d = glm::length(flat(c - feet));
    if (d < 1.5f || d > kQuieterReach) continue;
    if (std::any_of(picked.begin(), picked.end(), [c](glm::vec3 p) { return glm::length(flat(p - c)) < 1.5f; }))
      continue;
    picked.push_back(c);
    if (picked.size() >= 16) break;
  }
  // Counted from where the enemies seen lately stood: those out of sight it does not know of.
  const int here = watchers_of(engine, feet, kStandingChest);
  std::optional<glm::vec3> best;
  int best_count = here - 1;  // worth the walk only when at least two fewer see it
  for (const glm::vec3& c : picked) {
    const int n = watchers_of(engine, c, kStandingChest);
    // Someone to fight from there, fewer than here.
    if (n >= 1 && n < best_count) {
      best = c;
      best_count = n;
    }
  }
  return best;
}

void MatchPlayer::fire(eng::Engine& engine, BotFingers& fingers, bool want, bool automatic) {
  if (!want) {
    fingers.lift(engine, FingerJob::Fire);
    fire_frames_ = 0;
    return;
  }
  if (automatic) {
    if (!fingers.is_down(FingerJob::Fire)) fingers.put_down(engine, FingerJob::Fire, fire_.point);
    return;
  }
  // One press a shot: down for two frames, up for two.
  if (++fire_frames_ % 4 == 1)
    fingers.put_down(engine, FingerJob::Fire, fire_.point);
  else if (fire_frames_ % 4 == 3)
    fingers.lift(engine, FingerJob::Fire);
}

float MatchPlayer::crouched_top(const eng::PlayerMotion& motion) {
  return motion.crouch_height - eng::kHeadBelowTop + kHiddenHeadMargin;
}

float MatchPlayer::engage_distance(const eng::Weapon& w) {
  if (w.is_melee()) return w.range;
  if (!w.is_firearm()) return 0.0f;
  // A scattering weapon only up close; an accurate one as far as its shots land on a body.
  return std::min(w.range, w.pellets > 1 || w.spread >= 3.0f ? 10.0f : 20.0f);
}

float MatchPlayer::landing_distance(const eng::Weapon& w) {
  if (w.is_melee()) return w.range;
  if (!w.is_firearm()) return 0.0f;
  // Where the cone of its shots grows wider than a body's trunk, most of them go past; a
  // scattering marker lands enough of its pellets only as near as it is fired at all.
  if (w.pellets > 1) return engage_distance(w);
  const float cone = std::tan(glm::radians(std::clamp(w.spread, 0.0f, 45.0f)));
  const float reach = cone > 1e-4f ? kBodyHalfWidth / cone : w.range;
  return std::clamp(reach, engage_distance(w), std::min(w.range, kSightRange));
}

const eng::Weapon* MatchPlayer::weapon_for(const eng::ShooterPlayer& player, float distance) {
  // A firearm with rounds left: up close the one that hits hardest in one shot, else the most
  // accurate; without one, a melee weapon.
  const eng::Weapon* best = nullptr;
  float best_score = 0.0f;
  for (const eng::Ref<eng::Weapon>& ref : player.weapons) {
    const eng::Weapon* w = ref.get();
    if (!w || !w->owned || w->unarmed) continue;
    float score = 0.0f;
    if (w->is_firearm()) {
      if (w->magazine + w->reserve <= 0) continue;
      score = distance < 7.0f ? 100.0f + static_cast<float>(w->damage * w->pellets)
                              : 100.0f - w->spread * 10.0f + static_cast<float>(w->damage) * 0.1f;
      if (distance > engage_distance(*w)) score -= 50.0f;
    } else if (w->is_melee()) {
      score = -100.0f;
    } else {
      continue;
    }
    if (!best || score > best_score) {
      best = w;
      best_score = score;
    }
  }
  return best;
}

void MatchPlayer::look_after_weapon(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player,
                                    float distance) {
  const eng::Weapon* w = player.current_weapon();
  if (!w || now_ < next_weapon_act_ || fingers.tapping()) return;
  if (w->is_firearm() && !w->reloading() && w->magazine == 0) {
    if (w->reserve > 0) {
      next_weapon_act_ = now_ + 1.0;
      if (reload_) fingers.tap(engine, reload_->point);
      return;
    }
    // Nothing left to reload from: the video's ammunition while it is offered.
    if (auto video = button_point(engine, game::names::kWatchVideoButton)) {
      next_weapon_act_ = now_ + 1.0;
      fingers.tap(engine, *video);
      return;
    }
  }
  // The weapon for the distance, a notch of the wheel at a time the shorter way round.
  const eng::Weapon* want = weapon_for(player, distance);
  if (!want || want == w) return;
  std::vector<const eng::Weapon*> owned;
  for (const eng::Ref<eng::Weapon>& ref : player.weapons)
    if (ref.get() && ref->owned) owned.push_back(ref.get());
  const auto at = [&](const eng::Weapon* x) {
    return static_cast<int>(std::find(owned.begin(), owned.end(), x) - owned.begin());
  };
  const int n = static_cast<int>(owned.size());
  const int ahead = ((at(want) - at(w)) % n + n) % n;
  next_weapon_act_ = now_ + 0.35;
  if (!novice_) {
    fingers.wheel(engine, ahead <= n - ahead ? 1.0f : -1.0f);
    return;
  }
  // The novice's hand is on the screen: the button that turns the weapon wheel, if it shows one.
  if (auto next = touch_button_point(engine, "Mouse Scroll Wheel")) fingers.tap(engine, next->point);
}

bool MatchPlayer::beeping(const eng::SphereCollider& zone) {
  const auto* beep = zone.object().get<eng::SoundSource>();
  return beep && beep->enabled();
}

std::optional<glm::vec3> MatchPlayer::bomb_about_to_blow(eng::Engine& engine, glm::vec3 feet) const {
  for (eng::Object* b : engine.find_all_tagged(names::kBombTag))
    for (eng::SphereCollider* zone : b->get_all_in_children<eng::SphereCollider>()) {
      if (!zone->live() || !zone->is_trigger() || !beeping(*zone)) continue;
      const glm::vec3 at = b->transform().position();
      if (glm::length(flat(feet - at)) < zone->world_geometry().radius * kBlastReach) return at;
    }
  return std::nullopt;
}

eng::Object* MatchPlayer::bomb_to_defuse(eng::Engine& engine) const {
  for (eng::Object* b : engine.find_all_tagged(names::kBombTag)) {
    const bool left = std::any_of(bombs_left_alone_.begin(), bombs_left_alone_.end(),
                                  [b](const eng::Ref<eng::Object>& r) { return r.get() == b; });
    const bool seen = std::any_of(bombs_seen_.begin(), bombs_seen_.end(),
                                  [b](const eng::Ref<eng::Object>& r) { return r.get() == b; });
    if (left || !seen) continue;
    for (eng::SphereCollider* zone : b->get_all_in_children<eng::SphereCollider>())
      if (zone->live() && zone->is_trigger()) return b;
  }
  return nullptr;
}

void MatchPlayer::defuse(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, eng::Object& bomb,
                         glm::vec3 feet, float dt) {
  eng::SphereCollider* zone = nullptr;
  for (eng::SphereCollider* z : bomb.get_all_in_children<eng::SphereCollider>())
    if (z->live() && z->is_trigger()) zone = z;
  const eng::Collider* body = bomb.get<eng::Collider>();
  if (!zone || !body) return;
  const glm::vec3 centre = body->world_center();
  const glm::vec3 away = flat(feet - centre);
  // In the zone (its sphere reaches the body's middle) and near enough for the use ray to
  // reach the bomb from the eyes.
  const glm::vec3 middle = feet + glm::vec3(0.0f, 0.9f, 0.0f);
  const bool in_zone = glm::length(middle - zone->world_center()) < zone->world_geometry().radius;
  const bool near = in_zone && glm::length(away) < std::min(2.0f, player.reach * 0.8f);
  if (bomb_.get() != &bomb) {
    bomb_ = &bomb;
    in_zone_seconds_ = 0.0f;
    replan_at_ = now_;
  }
  if (in_zone) in_zone_seconds_ += dt;
  if (in_zone_seconds_ > kZoneLimit || beeping(*zone)) {
    // Standing here longer would set it off: leave it.
    bombs_left_alone_.push_back(&bomb);
    return;
  }
  if (near) {
    stand_still(engine, fingers);
    look_at(engine, fingers, player, centre);
    return;
  }
  if (glm::length(away) < 3.0f) {
    // The last steps, straight at it (the grid keeps a body's width off the bomb).
    look_at(engine, fingers, player, centre);
    walk_along(engine, fingers, -away, player.transform().forward(), player.transform().right());
    return;
  }
  if (now_ >= replan_at_ || path_.empty()) {
    const glm::vec3 dir = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(1, 0, 0);
    plan_path(engine, feet, centre + dir * 1.3f);
  }
  if (follow_path(engine, fingers, player, feet)) replan_at_ = now_;
}

void MatchPlayer::remember_sighting(eng::Object& enemy) {
  for (Sighting& k : sightings_)
    if (k.enemy.get() == &enemy) {
      k.at = enemy.transform().position();
      k.when = now_;
      return;
    }
  std::erase_if(sightings_, [this](const Sighting& k) { return k.down || now_ - k.when > kHuntMemory; });
  sightings_.push_back({eng::Ref<eng::Object>(&enemy), enemy.transform().position(), now_});
}

void MatchPlayer::seen_down(eng::Object& enemy) {
  for (Sighting& k : sightings_)
    if (k.enemy.get() == &enemy) k.down = true;
}

int MatchPlayer::watchers_of(eng::Engine& engine, glm::vec3 feet, float height) const {
  auto* physics = engine.service<eng::PhysicsWorld>();
  if (!physics) return 0;
  // From where each enemy seen lately stood then, at its eye height, to the point at `height`
  // above `feet`; walls and cover stop the line, bodies do not.
  int seen_by = 0;
  for (const Sighting& k : sightings_) {
    // (One seen out of the fight no longer watches; one not seen since is thought to.)
    if (k.down || now_ - k.when > kSightingMemory) continue;
    const eng::Object* o = k.enemy.get();
    const eng::LayerMask through =
        ~(eng::layer_bit(eng::kPlayerLayer) | eng::layer_bit(o ? o->layer() : eng::kNpcLayer));
    if (!physics->linecast(k.at + glm::vec3(0.0f, 1.5f, 0.0f), feet + glm::vec3(0.0f, height, 0.0f), through))
      ++seen_by;
  }
  return seen_by;
}

std::optional<glm::vec3> MatchPlayer::covered_spot(eng::Engine& engine, glm::vec3 feet, float near, float far) const {
  // A cover point where the enemies seen lately lose a crouching body and a standing one still
  // looks out at some of them: the place to fight from. The nearest such, nearer the fight
  // rather than farther, and one that looks out at few of them at a time rather than at the
  // whole squad (what one-sided cover on an open field does).
  const eng::NavGrid& grid = eng::NavWorld::of(engine).grid();
  std::optional<glm::vec3> best;
  float best_score = 0.0f;
  int tried = 0;
  for (const eng::NavGrid::Cell& cell : grid.cover_cells()) {
    const glm::vec3 c = grid.centre_of(cell);
    const float step = glm::length(flat(c - feet));
    if (step < near || step > far) continue;
    // (At least one enemy sees it standing: the walk and the fight's way are a lower bound.)
    float score = step + 0.3f * glm::length(flat(last_seen_ - c)) + kWatcherCost;
    if (best && score >= best_score) continue;
    if (++tried > 80) break;
    if (watchers_of(engine, c, crouched_top_) > 0) continue;
    const int standing = watchers_of(engine, c, kStandingChest);
    if (standing == 0) continue;
    score += kWatcherCost * static_cast<float>(standing - 1);
    if (best && score >= best_score) continue;
    best = c;
    best_score = score;
  }
  return best;
}

void MatchPlayer::pick_peek_spot(eng::Engine& engine, glm::vec3 feet) {
  // The next look out a few steps along the cover: up where nobody watches the spot just left.
  path_.clear();
  const auto spot = covered_spot(engine, feet, kPeekStepMin, kPeekStepMax);
  if (spot && eng::NavWorld::of(engine).grid().clear_walk(feet, *spot)) plan_path(engine, feet, *spot);
}

void MatchPlayer::keep_down(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 feet) {
  if (!fingers.is_down(FingerJob::Crouch)) fingers.put_down(engine, FingerJob::Crouch, crouch_.point);
  // Down behind cover: a magazine run low is filled now rather than in the open.
  const eng::Weapon* w = player.current_weapon();
  if (w && w->is_firearm() && !w->reloading() && w->reserve > 0 && w->magazine * 2 < w->magazine_size && reload_ &&
      now_ >= next_weapon_act_ && !fingers.tapping()) {
    next_weapon_act_ = now_ + 1.0;
    fingers.tap(engine, reload_->point);
  }
  if (!path_.empty() && follow_path(engine, fingers, player, feet, false)) path_.clear();
  if (path_.empty()) stand_still(engine, fingers);
  look_at(engine, fingers, player, last_seen_);
}

void MatchPlayer::roam(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 feet) {
  const glm::vec3 eye = player.camera()->transform().position();
  if (now_ < rest_until_) {
    // Looking round from the cover point, a wide sweep either way.
    stand_still(engine, fingers);
    const float yaw = look_round_yaw_ + 75.0f * static_cast<float>(std::sin((now_ - look_round_from_) * 1.9));
    look_at(engine, fingers, player, eye + along_yaw(yaw) * 10.0f);
    return;
  }
  const bool new_goal = path_.empty() || (now_ >= replan_at_ && draw(0.0, 1.0) < 0.3);
  if (new_goal) {
    // The next cover point a short run off, away from where it has already been.
    const eng::NavGrid& grid = eng::NavWorld::of(engine).grid();
    std::optional<glm::vec3> best;
    double best_score = 0.0;
    for (const eng::NavGrid::Cell& cell : grid.cover_cells()) {
      const glm::vec3 c = grid.centre_of(cell);
      const float d = glm::length(flat(c - feet));
      if (d < 5.0f || d > 22.0f) continue;
      float fresh = 30.0f;
      for (const glm::vec3& r : roamed_) fresh = std::min(fresh, glm::length(flat(c - r)));
      const double score = fresh + draw(0.0, 8.0);
      if (!best || score > best_score) {
        best = c;
        best_score = score;
      }
    }
    if (!best || !plan_path(engine, feet, *best)) {
      // Nowhere to go from here: a look round instead.
      rest_until_ = now_ + kLookRound;
      look_round_from_ = now_;
      look_round_yaw_ = player.motion() ? player.motion()->yaw : 0.0f;
      return;
    }
  } else if (now_ >= replan_at_) {
    plan_path(engine, feet, goal_);
  }
  if (follow_path(engine, fingers, player, feet)) {
    rest_until_ = now_ + kLookRound;
    look_round_from_ = now_;
    look_round_yaw_ = player.motion() ? player.motion()->yaw : 0.0f;
    roamed_.push_back(feet);
    path_.clear();
  }
}

void MatchPlayer::step(eng::Engine& engine, BotFingers& fingers, float dt) {
  now_ += dt;
  eng::ShooterPlayer* player = eng::find_player(engine);
  if (!player || player->dead() || !player->camera()) {
    let_go(engine, fingers);
    return;
  }
  if (!controls_found_ && !find_controls(engine)) return;
  if (!seeded_) seed_dice(engine);
  const glm::vec3 eye = player->camera()->transform().position();
  const glm::vec3 feet = player->transform().position();
  const bool hurt = feel_hits(*player);
  if (const eng::PlayerMotion* motion = player->motion()) crouched_top_ = crouched_top(*motion);

  keep_clear_of_blasts(engine, feet);
  look_after_weapon(engine, fingers, *player, target_ ? glm::length(target_->transform().position() - feet) : 20.0f);
  const eng::Weapon* weapon = player->current_weapon();
  const bool armed = weapon && !weapon->unarmed && (!weapon->is_firearm() || weapon->magazine > 0);
  const Moment m{*player, eye, feet, weapon, armed, hurt};

  look_around(engine, m);
  if (const auto aim = choose_target(engine, m)) {
    fight(engine, fingers, m, *aim);
    return;
  }
  between_fights(engine, fingers, m, dt);
}

void MatchPlayer::seed_dice(eng::Engine& engine) {
  // Its own dice, different with every seed of the game, without drawing on the game's.
  random_.seed(static_cast<std::mt19937::result_type>(eng::random_bits::stable_text_hash(engine.random().state())));
  drift_phase_ = {static_cast<float>(draw(0.0, 6.28)), static_cast<float>(draw(0.0, 6.28))};
  seeded_ = true;
}

bool MatchPlayer::feel_hits(const eng::ShooterPlayer& player) {
  const bool hurt = health_seen_ >= 0.0f && player.hit_points < health_seen_;
  health_seen_ = player.hit_points;
  return hurt;
}

void MatchPlayer::keep_clear_of_blasts(eng::Engine& engine, glm::vec3 feet) {
  // A bomb beeping near by: its countdown is nearly out. Away from it first of all.
  if (auto bomb = bomb_about_to_blow(engine, feet)) {
    if (!fleeing_ || now_ >= replan_at_) {
      const glm::vec3 away = flat(feet - *bomb);
      const glm::vec3 dir = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(1, 0, 0);
      plan_path(engine, feet, *bomb + dir * 10.0f);
      fleeing_ = true;
    }
  } else if (fleeing_) {
    fleeing_ = false;
    path_.clear();
  }
}

void MatchPlayer::look_around(eng::Engine& engine, const Moment& m) {
  // How many enemies it stands in full view of (counted a couple of times a second).
  if (now_ < next_exposure_) return;
  next_exposure_ = now_ + kExposureInterval;
  in_view_of_ = 0;
  const eng::LayerMask all_but_me = ~eng::layer_bit(m.player.object().layer());
  auto* physics = engine.service<eng::PhysicsWorld>();
  const eng::LayerMask walls = ~(eng::layer_bit(eng::kPlayerLayer) | eng::layer_bit(eng::kNpcLayer));
  for (eng::Object* o : engine.find_all_tagged(names::kEnemyTag)) {
    if (glm::length(o->transform().position() - m.eye) > kSightRange) continue;
    if (is_down(*o)) {
      // One lying in the open in its "Shame" pose is seen to be out of the fight.
      const glm::vec3 body = o->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
      if (physics && perceives(m.player, body) && !physics->linecast(m.eye, body, walls)) seen_down(*o);
      continue;
    }
    if (const auto seen = clear_point(engine, *o, m.eye, all_but_me); seen && perceives(m.player, *seen)) {
      ++in_view_of_;
      remember_sighting(*o);
    }
  }
  // The bombs it has seen on screen (it goes for no other: the read-out over a bomb shows only
  // while the bomb itself is in the view).
  for (eng::Object* b : engine.find_all_tagged(names::kBombTag)) {
    const eng::Collider* body = b->get<eng::Collider>();
    if (!body || !physics || !on_screen(*m.player.camera(), body->world_center())) continue;
    const auto hit = physics->linecast(m.eye, body->world_center(), all_but_me);
    const bool clear = !hit || hit->collider == body || &hit->collider->object() == b;
    const bool known = std::any_of(bombs_seen_.begin(), bombs_seen_.end(),
                                   [b](const eng::Ref<eng::Object>& r) { return r.get() == b; });
    if (clear && !known) bombs_seen_.push_back(b);
  }
}

std::optional<glm::vec3> MatchPlayer::choose_target(eng::Engine& engine, const Moment& m) {
  // Enemies in the open: the one in the sights is followed every frame, the look around is
  // done a few times a second.
  eng::Object* target = target_.get();
  std::optional<glm::vec3> aim;
  if (target && !is_down(*target) && target->active()) {
    const uint32_t mask =
        m.weapon && m.weapon->is_firearm() ? m.weapon->hit_mask() : ~eng::layer_bit(m.player.object().layer());
    aim = clear_point(engine, *target, m.eye, mask,
                      head_aim(m.weapon, glm::length(target->transform().position() - m.eye)));
    if (aim && !perceives(m.player, *aim)) aim.reset();
  }
  if (now_ < next_spot_ && aim) return aim;
  next_spot_ = now_ + kSpotInterval;
  auto seen = spot_enemy(engine, m.player, m.eye);
  if (seen && novice_ && seen->enemy != target && !reacted_to(*seen->enemy)) {
    // Seen, not yet taken in: the novice goes on with what it was doing.
    if (!aim) target_ = nullptr;
    return aim;
  }
  if (!seen) {
    target_ = nullptr;
    return std::nullopt;
  }
  if (seen->enemy != target) {
    health_at_burst_ = m.player.hit_points;
    if (novice_) start_overshoot(m.player, seen->point);
  }
  target_ = seen->enemy;
  return seen->point;
}

void MatchPlayer::fight(eng::Engine& engine, BotFingers& fingers, const Moment& m, glm::vec3 aim) {
  plan_ = Plan::Fight;
  last_seen_ = aim;
  last_seen_at_ = now_;
  // The novice keeps in mind the enemy it fights: lost from view for a moment, it is known again.
  if (target_.get() == noticed_.get()) noticed_last_ = now_;
  const float distance = glm::length(aim - m.eye);
  const eng::NavGrid& grid = eng::NavWorld::of(engine).grid();
  const bool at_cover = grid.cover_height(grid.cell_of(m.feet)) > 0.0f;
  decide_to_duck(engine, m, at_cover);
  if (!novice_ && now_ < duck_until_) {
    keep_down(engine, fingers, m.player, m.feet);
    fire(engine, fingers, false, false);
    missing_since_ = now_;
    return;
  }
  // Reloading next to cover: down behind it until the magazine is full again.
  const bool reloading_in_cover = !novice_ && m.weapon && m.weapon->is_firearm() && m.weapon->reloading() && at_cover;
  const bool ducking = now_ < duck_until_ || reloading_in_cover;
  if (ducking && !fingers.is_down(FingerJob::Crouch))
    fingers.put_down(engine, FingerJob::Crouch, crouch_.point);
  else if (!ducking)
    fingers.lift(engine, FingerJob::Crouch);
  const float off = look_at(engine, fingers, m.player, aim, aim_error());
  // Too far for the weapon in hand to hit often: closing in along the grid, keeping it in view.
  // In view of a crowd it holds its ground and fires from as far as its marker carries.
  // (The novice does not think of that: it walks up until its weapon carries.)
  const bool crowd = !novice_ && in_view_of_ >= kCrowd;
  // (As far as its shots still land: farther off most of a magazine goes past.)
  const float reach = m.weapon ? (crowd ? landing_distance(*m.weapon) : engage_distance(*m.weapon)) : 0.0f;
  move_in_fight(engine, fingers, m, distance, reach, ducking, crowd);
  shoot(engine, fingers, m, distance, reach, off, ducking);
}

void MatchPlayer::decide_to_duck(eng::Engine& engine, const Moment& m, bool at_cover) {
  // Under fire next to cover: down behind it for a moment, then up again.
  if (now_ >= next_duck_ && health_at_burst_ - m.player.hit_points >= kDuckAfterDamage && at_cover) {
    duck_until_ = now_ + kDuckSeconds;
    next_duck_ = duck_until_ + 2.0;
    health_at_burst_ = m.player.hit_points;
    if (!novice_) pick_peek_spot(engine, m.feet);
  }
  // Facing several at cover: short peeks, down again before their marksmen have it in their
  // sights, and up the next time a few steps along the cover, where none of them is watching.
  if (!novice_ && at_cover && now_ >= duck_until_ && in_view_of_ >= kPeekCrowd &&
      watchers_of(engine, m.feet, crouched_top_) == 0) {
    if (peek_from_ < duck_until_) peek_from_ = now_;
    if (now_ - peek_from_ >= kPeekSeconds) {
      duck_until_ = now_ + kDuckSeconds;
      next_duck_ = duck_until_ + 2.0;
      health_at_burst_ = m.player.hit_points;
      pick_peek_spot(engine, m.feet);
    }
  }
}

void MatchPlayer::move_in_fight(eng::Engine& engine, BotFingers& fingers, const Moment& m, float distance, float reach,
                                bool ducking, bool crowd) {
  if (fleeing_) {
    follow_path(engine, fingers, m.player, m.feet, false);
  } else if (distance > reach * 0.9f && !ducking) {
    if (path_.empty() || now_ >= replan_at_) {
      plan_path(engine, m.feet, target_->transform().position());
      replan_at_ = now_ + 1.0;
    }
    follow_path(engine, fingers, m.player, m.feet, false);
  } else if (!novice_ && !ducking && in_view_of_ >= kPeekCrowd && (now_ < shift_until_ || now_ >= next_shift_) &&
             (now_ < shift_until_ || watchers_of(engine, m.feet, crouched_top_) > 0)) {
    // In the open before several: over to cover near by that hides it when down, firing on
    // the way; from there it peeks. (Else, before a crowd, where fewer of them see it.)
    if (now_ >= next_shift_) {
      next_shift_ = now_ + kQuieterInterval;
      auto spot = covered_spot(engine, m.feet, 1.0f, kCoveredReach);
      if (!spot && crowd) spot = quieter_spot(engine, m.feet);
      if (spot && plan_path(engine, m.feet, *spot))
        shift_until_ = now_ + 2.5;
      else
        path_.clear();
    }
    if (now_ < shift_until_ && follow_path(engine, fingers, m.player, m.feet, false)) shift_until_ = now_;
    if (now_ >= shift_until_) stand_still(engine, fingers);
  } else if (crowd && !ducking && (now_ < shift_until_ || now_ >= next_shift_)) {
    // In view of a crowd: over to a cover point near by that fewer of them see, firing on
    // the way, to take them on a few at a time.
    if (now_ >= next_shift_) {
      next_shift_ = now_ + kQuieterInterval;
      const auto spot = quieter_spot(engine, m.feet);
      if (spot && plan_path(engine, m.feet, *spot))
        shift_until_ = now_ + kQuieterInterval;
      else
        path_.clear();
    }
    if (now_ < shift_until_ && follow_path(engine, fingers, m.player, m.feet, false)) shift_until_ = now_;
    if (now_ >= shift_until_) stand_still(engine, fingers);
  } else {
    stand_still(engine, fingers);
    path_.clear();
  }
}

void MatchPlayer::shoot(eng::Engine& engine, BotFingers& fingers, const Moment& m, float distance, float reach,
                        float off, bool ducking) {
  // The novice fires once the view is about where it aims, as a person does.
  const float tolerance = novice_ ? std::max(1.2f, glm::degrees(std::atan(0.3f / std::max(distance, 0.5f))))
                                  : std::max(0.4f, glm::degrees(std::atan(0.2f / std::max(distance, 0.5f))));
  const bool in_reach = distance <= reach;
  const bool shoot = m.armed && !ducking && in_reach && off < tolerance;
  fire(engine, fingers, shoot, m.weapon && m.weapon->is_firearm() && m.weapon->automatic);
  // The hit marker tells whether the shots land; a long burst without one means something
  // stands in the way after all: that enemy is left alone for a while.
  const eng::ImageWidget* marker = m.player.hit_marker.get();
  if (!shoot || (marker && marker->enabled())) missing_since_ = now_;
  if (now_ - missing_since_ > (novice_ ? kNoviceMissesBeforeGivingUp : kMissesBeforeGivingUp)) {
    ignored_ = target_;
    ignore_until_ = now_ + kIgnoreSeconds;
    target_ = nullptr;
    missing_since_ = now_;
  }
}

void MatchPlayer::between_fights(eng::Engine& engine, BotFingers& fingers, const Moment& m, float dt) {
  fire(engine, fingers, false, false);
  if (!novice_ && now_ < duck_until_ && !fleeing_) {
    plan_ = Plan::Watch;
    keep_down(engine, fingers, m.player, m.feet);
    return;
  }
  if (fingers.is_down(FingerJob::Crouch) && now_ >= duck_until_) fingers.lift(engine, FingerJob::Crouch);

  if (fleeing_) {
    follow_path(engine, fingers, m.player, m.feet);
    return;
  }
  // The novice, hit by someone it cannot see: it turns round to look.
  if (novice_ && m.hurt && now_ >= turn_about_until_ + 1.0) {
    turn_about_until_ = now_ + kNoviceTurnAbout;
    turn_about_yaw_ = m.player.motion() ? m.player.motion()->yaw + static_cast<float>(draw(140.0, 220.0)) : 0.0f;
  }
  if (novice_ && now_ < turn_about_until_) {
    plan_ = Plan::Watch;
    stand_still(engine, fingers);
    look_at(engine, fingers, m.player, m.eye + along_yaw(turn_about_yaw_) * 10.0f);
    return;
  }
  if (eng::Object* bomb = bomb_to_defuse(engine)) {
    plan_ = Plan::Defuse;
    defuse(engine, fingers, m.player, *bomb, m.feet, dt);
    return;
  }

  if (now_ - last_seen_at_ < kWatchSeconds) {
    plan_ = Plan::Watch;
    stand_still(engine, fingers);
    look_at(engine, fingers, m.player, last_seen_);
    return;
  }
  plan_ = Plan::Hunt;
  hunt(engine, fingers, m);
}

void MatchPlayer::hunt(eng::Engine& engine, BotFingers& fingers, const Moment& m) {
  // Looking for the enemies: towards where one was seen last, from one cover point to the
  // next; with none in mind, from cover to cover as the novice does.
  const std::optional<glm::vec3> lead = novice_ ? std::nullopt : last_known(engine, m.eye);
  if (!lead) {
    roam(engine, fingers, m.player, m.feet);
    return;
  }
  if (now_ < rest_until_) {
    stand_still(engine, fingers);
    look_at(engine, fingers, m.player, *lead + glm::vec3(0, 1.2f, 0));
    return;
  }
  if (path_.empty() || now_ >= replan_at_ || glm::length(flat(goal_ - *lead)) > kCoverHop + 1.0f) {
    const auto cover = next_cover(engine, m.feet, *lead);
    if (!(cover && plan_path(engine, m.feet, *cover))) plan_path(engine, m.feet, *lead);
  }
  if (follow_path(engine, fingers, m.player, m.feet)) {
    rest_until_ = now_ + kCoverRest;
    path_.clear();
  }
}

std::optional<glm::vec3> MatchPlayer::last_known(eng::Engine& engine, glm::vec3 eye) {
  // A spot in plain view (or walked up to) with nobody there any more tells nothing: it is
  // forgotten, and the one seen before it is next.
  auto* physics = engine.service<eng::PhysicsWorld>();
  const eng::LayerMask walls = ~(eng::layer_bit(eng::kPlayerLayer) | eng::layer_bit(eng::kNpcLayer));
  std::erase_if(sightings_, [&](const Sighting& k) {
    if (k.down || now_ - k.when > kHuntMemory) return true;
    if (now_ - k.when < 0.5) return false;
    const glm::vec3 spot = k.at + glm::vec3(0.0f, kStandingChest, 0.0f);
    if (glm::length(flat(k.at - eye)) < kSpotChecked) return true;
    return glm::length(spot - eye) < kSightRange * 0.5f && physics && !physics->linecast(eye, spot, walls);
  });
  const Sighting* latest = nullptr;
  for (const Sighting& k : sightings_)
    if (!latest || k.when > latest->when) latest = &k;
  if (!latest) return std::nullopt;
  return latest->at;
}

}  // namespace app
