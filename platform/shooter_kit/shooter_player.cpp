/*
 * Runs the first-person player: taking damage, switching weapons, aiming, using things and feeding
 * the heads-up display. on_create() gathers the weapons, and the first on_frame() arms the player;
 * until then a selection is recorded but no weapon object is switched on or off. Each frame then
 * handles the weapon scroll, casts the use ray, sends a use press and updates the display, in that
 * order, because the later steps read selected_ and usable_ as the earlier ones left them. Input,
 * motion, effects and camera are looked up on the player's object or its children at each call,
 * not cached.
 */
#include "platform/shooter_kit/shooter_player.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/method_call.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/pain_flash.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/shooter_kit/weapon_effects.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/text_widget.h"

namespace eng {

ENG_DESCRIBE(ShooterPlayer, b) {
  b.check([](const ShooterPlayer& c) { return c.setup_fault(); });
  b.field(ENG_NAME(hit_points))
      .field(ENG_NAME(max_hit_points))
      .field(ENG_NAME(weapons))
      .field(ENG_NAME(start_weapon))
      .field(ENG_NAME(reach))
      .field(ENG_NAME(crosshair))
      .field(ENG_NAME(pickup_reticle))
      .field(ENG_NAME(crosshair_image))
      .field(ENG_NAME(hit_marker))
      .field(ENG_NAME(hit_marker_time))
      .field(ENG_NAME(ammo_text))
      .field(ENG_NAME(pain_flash_template))
      .field(ENG_NAME(pain_color))
      .field(ENG_NAME(pain_fade))
      .field(ENG_NAME(hurt_sound))
      .field(ENG_NAME(hit_sound))
      .field(ENG_NAME(weapon_text));
  // Readable by name for inspection; the empty setter discards writes, since update_hud() works
  // the texture out again each frame.
  b.property<std::string>(
      "current_crosshair", [](const ShooterPlayer& p) { return p.current_crosshair_name(); },
      [](ShooterPlayer&, const std::string&) {});
  b.method(ENG_NAME(ApplyDamage));
}

ShooterPlayer* find_player(Engine& engine) {
  for (Object* root : engine.roots())
    if (auto* p = root->get_in_children<ShooterPlayer>()) return p;
  return nullptr;
}

void ShooterPlayer::apply_damage(float amount, Object*, bool) {
  // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
  // Hit points may end below 0, which dead() also counts as dead.
  if (!(amount > 0.0f) || !std::isfinite(amount)) return;
  hit_points -= amount;
  last_blow_blast_ = false;  // a blow without its kind known; take_damage says when it was a blast
  PainFlash::flash(engine(), pain_color, pain_fade, pain_flash_template.get());
  if (hurt_sound) play_clip_at(hurt_sound, transform().position(), 0.8f);
}

void ShooterPlayer::take_damage(const DamageEvent& blow) {
  apply_damage(blow.amount, blow.attacker, blow.melee);
  // apply_damage() does not report whether it accepted the blow, so its test is repeated here. A
  // refused blow must leave both the blast flag and the remembered hurts untouched.
  if (!(blow.amount > 0.0f) || !std::isfinite(blow.amount)) return;
  last_blow_blast_ = blow.explosion;
  const Object* attacker = blow.attacker;
  // An all-zero position means that none was given; the attacker's own position is then used
  // instead.
  const bool placed = blow.attacker_position != glm::vec3(0.0f);
  if (!attacker && !placed) return;  // nothing says where it came from
  // Dropping the front entry keeps the list oldest first: with eight blows stored, a ninth pushes
  // out the first.
  if (hurts_.size() >= kHurtMemory) hurts_.erase(hurts_.begin());
  hurts_.push_back(Hurt{placed ? blow.attacker_position : attacker->transform().position(), engine().time().time()});
}

// ---------------------------------------------------------------- parts of the rig

ShooterInput* ShooterPlayer::input() const { return object().get<ShooterInput>(); }
PlayerMotion* ShooterPlayer::motion() const { return object().get<PlayerMotion>(); }
WeaponEffects* ShooterPlayer::effects() const { return object().get<WeaponEffects>(); }
CameraRig* ShooterPlayer::camera_rig() const { return object().get_in_children<CameraRig>(true); }

Camera* ShooterPlayer::camera() const {
  // A rig settles the answer even when its camera() is null; the search below serves players
  // without a rig.
  if (CameraRig* rig = camera_rig()) return rig->camera();
  return object().get_in_children<Camera>(true);
}

// ---------------------------------------------------------------- weapons

void ShooterPlayer::on_create() {
  if (weapons.empty())
    for (Weapon* w : object().get_all_in_children<Weapon>(true)) weapons.emplace_back(w);
}

Weapon* ShooterPlayer::current_weapon() const {
  if (selected_ < 0 || selected_ >= static_cast<int32_t>(weapons.size())) return nullptr;
  return weapons[static_cast<size_t>(selected_)].get();
}

namespace {
// Entries are matched by index and empty references are skipped. A selection of -1 puts every
// weapon away.
void show_only(const std::vector<Ref<Weapon>>& weapons, int32_t selected) {
  // Deactivate first, so the newly selected weapon's enable step sees itself alone in hand.
  for (size_t i = 0; i < weapons.size(); ++i)
    if (Weapon* w = weapons[i].get(); w && static_cast<int32_t>(i) != selected) w->object().set_active(false);
  if (selected >= 0 && selected < static_cast<int32_t>(weapons.size()))
    if (Weapon* w = weapons[static_cast<size_t>(selected)].get()) w->object().set_active(true);
}
}  // namespace

void ShooterPlayer::arm() {
  armed_ = true;
  // A weapon selected before the first frame is kept. Otherwise start_weapon is tried, then the
  // first owned weapon in list order, with the empty hands as a last resort. If nothing is owned,
  // selected_ stays -1 and no weapon is left active.
  if (selected_ < 0 && !select_weapon(start_weapon)) cycle_weapon(1);
  // The weapon in hand is enabled after every other is put away, whatever the scene's order.
  if (Weapon* w = current_weapon()) w->object().set_active(false);
  show_only(weapons, selected_);
  if (Weapon* w = current_weapon()) w->ready_now();
}

// Weapons that are not owned are passed over, so a false result leaves the weapon in hand as it
// was. Before arm() this merely records the index, and arm() applies it.
bool ShooterPlayer::select_weapon(int32_t weapon_number) {
  for (size_t i = 0; i < weapons.size(); ++i) {
    Weapon* w = weapons[i].get();
    if (!w || !w->owned || w->weapon_number != weapon_number) continue;
    selected_ = static_cast<int32_t>(i);
    if (armed_) show_only(weapons, selected_);
    return true;
  }
  return false;
}

void ShooterPlayer::cycle_weapon(int step) {
  const int n = static_cast<int>(weapons.size());
  if (n == 0) return;
  // With nothing selected, the start is chosen so that the first step lands on an end of the list:
  // index 0 going forward, the last index going back.
  const int from = selected_ < 0 ? (step > 0 ? -1 : 0) : selected_;
  // The empty hands are no stop on the way while anything else is carried: a switch press
  // goes straight to the next weapon.
  for (const bool hands_too : {false, true}) {
    for (int k = 1; k <= n; ++k) {
      // The second modulo brings negative results back into range: from index 0 of 4 with step -1,
      // -1 % 4 is -1, and (-1 + 4) % 4 gives 3. At k == n the search is back at its start, so a
      // sole armed weapon finds itself and nothing changes.
      const int i = ((from + step * k) % n + n) % n;
      Weapon* w = weapons[static_cast<size_t>(i)].get();
      if (!w || !w->owned || (w->unarmed && !hands_too)) continue;
      if (i != selected_) {
        selected_ = i;
        if (armed_) show_only(weapons, selected_);
      }
      return;
    }
  }
}

void ShooterPlayer::on_start() { current_crosshair_ = crosshair; }

// ---------------------------------------------------------------- aiming and use

std::string ShooterPlayer::current_crosshair_name() const {
  return current_crosshair_ ? assets().name_of(current_crosshair_.get()) : std::string();
}

void ShooterPlayer::aim_at(glm::vec3 point) {
  const Camera* cam = camera();
  const glm::vec3 eye = cam ? cam->transform().position() : transform().position();
  const glm::vec3 d = point - eye;
  if (!(glm::length(d) > 1e-5f)) return;
  const glm::vec3 dir = glm::normalize(d);
  // Yaw 0 faces +z and grows towards +x, so a direction of (1, 0, 0) gives 90 degrees. atan2 must
  // keep this argument order to agree with the rotation about y below.
  if (PlayerMotion* m = motion()) m->yaw = glm::degrees(std::atan2(dir.x, dir.z));
  // Upwards is positive pitch: a dir.y of 0.5 gives 30 degrees. The clamp guards asin against a
  // normalised value that rounding has pushed just past 1.
  if (CameraRig* rig = camera_rig()) rig->pitch = glm::degrees(std::asin(std::clamp(dir.y, -1.0f, 1.0f)));
  // Place at once, so a shot in this frame already goes along the new line.
  if (PlayerMotion* m = motion()) transform().set_rotation(glm::angleAxis(glm::radians(m->yaw), glm::vec3(0, 1, 0)));
  if (CameraRig* rig = camera_rig()) {
    // The rig's limits win over the target, so a point too steep to reach leaves the view short of
    // it. The angle is negated below because a positive turn about x tips the view down.
    rig->pitch = std::clamp(rig->pitch, rig->min_pitch, rig->max_pitch);
    rig->transform().set_local_rotation(glm::angleAxis(glm::radians(-rig->pitch), glm::vec3(1, 0, 0)));
  }
}

void ShooterPlayer::show_hit_marker() {
  // One tick however many pellets of a shot land.
  const double now = engine().time().time();
  // The sound plays when this hit would extend the marker. With 0.2 seconds, a hit at 10.0 sets
  // the end to 10.2; another pellet at 10.0 gives 10.2 again and stays silent, while a hit at 10.1
  // ticks anew.
  if (hit_sound && now + hit_marker_time > hit_marker_until_ + 1e-6)
    play_clip_at(hit_sound, transform().position(), 0.6f, 20.0f);
  hit_marker_until_ = now + hit_marker_time;
}

namespace {
// Calls a method by name on `o` and on each of its ancestors that has it (by the engine's rule
// of a call by name: the first behaviour of the object with the method answers).
void send_upwards(Object& o, std::string_view method) {
  for (Object* at = &o; at; at = at->parent())
    if (Behaviour* receiver = method_receiver(*at, method); receiver && receiver->live())
      static_cast<void>(call_by_name(*receiver, method, std::nullopt, "use"));  // refusals logged
}
}  // namespace

void ShooterPlayer::look_for_usable() {
  // Cleared before any early return, so a miss, a missing camera or a dead player leaves nothing
  // to use.
  usable_.reset();
  const Camera* cam = camera();
  PhysicsWorld* physics = engine().service<PhysicsWorld>();
  if (!cam || !physics || dead()) return;
  const Transform& eye = cam->transform();
  // The ray starts at the player's own eye, so the player's layer is masked out to keep it from
  // hitting the body it comes from.
  const LayerMask all_but_own = ~layer_bit(object().layer());
  auto hit = physics->raycast(eye.position(), eye.forward(), reach, all_but_own, TriggerQuery::Ignore);
  if (!hit || !hit->object) return;
  const bool kit_answer = hit->object->tag() == "Usable";
  // The kit's tag test is passed in as a suggestion; the hook's answer decides.
  if (shooter_hooks(engine()).is_usable(*hit->object, kit_answer)) usable_.reset(hit->object);
}

void ShooterPlayer::update_hud() {
  // Without a pick-up reticle texture the normal crosshair stays, even over a usable object.
  current_crosshair_ = usable_ && pickup_reticle ? pickup_reticle : crosshair;
  if (ImageWidget* img = crosshair_image.get()) img->texture = current_crosshair_name();
  if (ImageWidget* marker = hit_marker.get()) marker->set_enabled(engine().time().time() < hit_marker_until_);
  if (TextWidget* text = ammo_text.get()) {
    const Weapon* w = current_weapon();
    // A firearm shows for example "12 / 36", a thrown weapon its count alone, and anything else
    // clears the text.
    text->text = w && w->is_firearm()  ? std::to_string(w->magazine) + " / " + std::to_string(w->reserve)
                 : w && w->is_thrown() ? std::to_string(w->magazine)
                                       : std::string();
  }
  if (TextWidget* text = weapon_text.get()) {
    const Weapon* w = current_weapon();
    text->text = w ? w->hud_label() : std::string();
  }
}

void ShooterPlayer::on_frame() {
  if (!armed_) arm();
  const ShooterInput* in = input();
  // Scrolling is ignored while the game's time scale is 0, so weapons do not change during a
  // pause.
  if (in && !dead() && engine().time().scale() > 0.0f) {
    if (in->weapon_scroll() > 0.0f) cycle_weapon(1);
    if (in->weapon_scroll() < 0.0f) cycle_weapon(-1);
  }
  look_for_usable();
  if (in && in->use_pressed() && usable_) {
    Object* target = usable_.get();
    send_upwards(*target, "PickUpItem");
    // The pick-up call may have removed the object, so the reference is tested again before the
    // second message.
    if (usable_) send_upwards(*usable_, "ActivateObject");
  }
  update_hud();
}

}  // namespace eng

namespace eng {

// Returns the first fault found, or an empty one. Weapons the player does not own are compared
// too, since they may become owned later.
SetupFault ShooterPlayer::setup_fault() const {
  if (!(max_hit_points > 0.0f)) return SetupFault{"max_hit_points", "must be above 0"};
  if (reach < 0.0f) return SetupFault{"reach", "must not be negative"};
  // Two weapons of one number would make switching and ammunition grants ambiguous.
  std::vector<const Weapon*> all;
  for (const Ref<Weapon>& w : weapons)
    if (w) all.push_back(w.get());
  // An unset list is checked against the same child search that on_create() fills it from, so the
  // check also works before creation has run.
  if (weapons.empty())
    for (const Weapon* w : object().get_all_in_children<Weapon>(true)) all.push_back(w);
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      if (all[i]->weapon_number == all[j]->weapon_number)
        return SetupFault{"weapons", "\"" + all[i]->object().path() + "\" and \"" + all[j]->object().path() +
                                         "\" have the same weapon number " + std::to_string(all[i]->weapon_number)};
  return {};
}

}  // namespace eng
