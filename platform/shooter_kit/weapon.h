#pragma once
// A weapon of the player: one object per weapon under the player's camera, of which only the
// selected one is active (ShooterPlayer switches them). Four kinds, by their fields:
//   - a firearm: hit-scan shots cast with the physics queries from the camera along its view,
//     `pellets` rays a shot (a shotgun), scattered within `spread` degrees; a magazine and a
//     reserve, reloading (on a "Reload" press, and by itself when the magazine runs dry) that
//     takes `reload_time` seconds;
//   - a melee weapon (`melee_swing_delay` > 0): a swing hits `melee_delay` seconds after the
//     press, within `range`; `melee_active` is set from the press to the end of the swing;
//   - the unarmed state (`unarmed`): nothing fires;
//   - a thrown weapon (`projectile` set, a template): each press throws a copy of it from the
//     camera at `throw_speed`, out of the magazine.
// Each hit goes first through the kit's handling by the hit object's layer (a push on
// physical bodies), then through ShooterHooks::bullet_hit, whose default hands the damage to
// the damage receiver of the object hit (or of its nearest ancestor that has one), counts it
// in `hit_count`, plays the impact effect and leaves a bullet mark on solid geometry. A
// piercing weapon (`pierce`) casts a shot a second time from just behind a damage receiver it
// hits; hits of that cast come with first_cast false. Times are game seconds; distances
// world units; angles degrees.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/physics/physics_query.h"

namespace eng {

class ShooterPlayer;

class Weapon : public Behaviour {
  ENG_CLASS(Weapon, Behaviour)

 public:
  int32_t weapon_number = 0;
  bool owned = false;  // the player carries it (switching skips weapons not owned)
  bool unarmed = false;
  int32_t magazine = 0;  // rounds in the magazine
  int32_t magazine_size = 30;
  int32_t reserve = 90;  // rounds to reload from
  int32_t max_reserve = 180;
  int32_t damage = 10;     // per hit
  float fire_rate = 8.0f;  // shots per second
  bool automatic = true;   // holding Fire keeps firing
  float reload_time = 1.5f;
  float spread = 1.0f;  // degrees off the view line, at most
  int32_t pellets = 1;  // rays per shot
  // Bounds of the counts a scene may set: a shot casts every pellet, a reload adds rounds.
  static constexpr int32_t kMaxPellets = 64;
  static constexpr int32_t kMaxRounds = 1000000;
  float range = 150.0f;
  std::vector<int32_t> hit_layers{0, 13};  // layers the shots hit
  float impact_force = 2.0f;               // impulse on a physical body hit (kg · units / s)
  float zoom_field_of_view = 0.0f;         // degrees while zoomed; 0: the camera rig's own zoom
  bool pierce = false;
  float melee_swing_delay = 0.0f;  // non-zero: a melee weapon, a swing every this many seconds
  float melee_delay = 0.15f;       // from the press to the blow
  bool melee_active = false;
  Ref<Object> projectile;  // a template thrown by a thrown weapon
  float throw_speed = 14.0f;
  int32_t hit_count = 0;  // damage receivers hit by the current shot
  std::shared_ptr<SoundClip> fire_sound, reload_sound, empty_sound;
  std::string display_name;  // what the HUD calls it; empty: the object's name

  bool is_melee() const { return melee_swing_delay != 0.0f; }
  bool is_thrown() const { return static_cast<bool>(projectile); }
  bool is_firearm() const { return !unarmed && !is_melee() && !is_thrown(); }
  // The name the HUD shows beside the ammunition: `display_name`, else the object's name;
  // empty for the bare hands (unarmed without a display name).
  std::string hud_label() const;
  bool reloading() const { return reloading_; }
  LayerMask hit_mask() const;

  // Starts a reload when the magazine is not full and the reserve holds rounds. Called by
  // name as "Reload".
  void Reload();
  // One shot (or swing, or throw) now, whatever the fire rate; false when it cannot fire
  // (unarmed, reloading, an empty magazine, a swing under way).
  bool fire_now();

  // Lets the weapon fire at once, without the pause after a switch (the weapon in hand as the
  // scene starts).
  void ready_now() { next_shot_ = 0; }

  // The player this weapon belongs to (the ShooterPlayer above it), or nullptr.
  ShooterPlayer* player() const;

  void on_create() override;
  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;
  void on_enable() override;
  void on_disable() override;
  void on_frame() override;

 private:
  void shoot();
  void cast(glm::vec3 origin, glm::vec3 direction, float distance, bool first_cast);
  void handle_hit(const RayHit& hit, glm::vec3 direction, bool first_cast);
  Routine swing();
  void throw_projectile();
  void play(const std::shared_ptr<SoundClip>& clip, float volume = 1.0f);
  void finish_reload();
  glm::vec3 scatter(glm::vec3 forward);

  void move_view_model(float dt);

  double next_shot_ = 0;  // game time the next shot may go
  bool reloading_ = false;
  double reload_done_ = 0;
  glm::vec3 rest_position_{0.0f};  // where the view model sits in the camera's view
  float kick_ = 0.0f;              // recoil of the view model, world units back
  bool view_shown_ = true;         // the view model's renderers are on
};

}  // namespace eng
