#pragma once
// The first-person player of the shooter kit: the body that takes damage, carries the weapons
// and looks for usable things. One per arena scene (named "FPS Player" there, on the player's
// layer); the main camera's CameraRig refers to it.
//
//   - Hit points (100 when full): damage lowers them, with a pain flash (PainFlash, one per
//     hurt event) and the hurt sound; at 0 the player is dead and stops moving and firing.
//     The match reads and writes them.
//   - Weapons: the Weapon components under the player (found at creation when `weapons` is
//     not set), one selected at a time - only its object is active. Every weapon object starts
//     with the scene; at the player's first frame all but the selected one are put away (and
//     the selected one enabled last). The weapon-scroll axis moves to the next or previous
//     owned weapon (past the empty hands while another is owned); select_weapon picks one by
//     number.
//   - The use ray: each frame a ray from the camera along its view, up to `reach` world
//     units, looks for a usable object (tagged "Usable" by the kit's rule; ShooterHooks
//     can widen it). While it rests on one the crosshair shows the pick-up reticle, and a
//     "Use" press sends "PickUpItem" and "ActivateObject" by name up that object's
//     hierarchy: to the object and each of its ancestors that has the method (a call by
//     name: the first behaviour of each with the method answers).
//   - The heads-up display it drives (each optional): the crosshair image, the hit marker
//     shown for `hit_marker_time` seconds after a shot hits a damage receiver, and the
//     ammunition text "magazine / reserve" of the weapon in hand and, beside it, that
//     weapon's name (Weapon::hud_label).

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/engine/ref.h"
#include "platform/render/texture.h"
#include "platform/shooter_kit/damage.h"

namespace eng {

class Camera;
class CameraRig;
class ImageWidget;
class PlayerMotion;
class ShooterInput;
class TextWidget;
class Weapon;
class WeaponEffects;

class ShooterPlayer : public DamageReceiver {
  ENG_CLASS(ShooterPlayer, DamageReceiver)

 public:
  float hit_points = 100.0f;
  float max_hit_points = 100.0f;
  std::vector<Ref<Weapon>> weapons;
  int32_t start_weapon = 1;                 // weapon number selected at start (if owned; else the first owned)
  float reach = 2.5f;                       // of the use ray
  std::shared_ptr<Texture> crosshair;       // the normal crosshair
  std::shared_ptr<Texture> pickup_reticle;  // shown while the use ray rests on a usable object
  Ref<ImageWidget> crosshair_image;
  Ref<ImageWidget> hit_marker;
  float hit_marker_time = 0.2f;
  Ref<TextWidget> ammo_text;
  Ref<TextWidget> weapon_text;                      // the name of the weapon in hand, beside the ammunition
  Ref<Object> pain_flash_template;                  // copied for each pain flash (optional)
  glm::vec4 pain_color{0.85f, 0.05f, 0.05f, 0.2f};  // a tint, not a blind: flashes stack
  float pain_fade = 0.75f;                          // seconds
  std::shared_ptr<SoundClip> hurt_sound;
  std::shared_ptr<SoundClip> hit_sound;  // the tick heard when a shot hits something that takes damage

  // Lowers the hit points by `amount` (ignored unless positive and finite), flashes the
  // screen and plays the hurt sound. `attacker` may be null; `melee` marks a close blow.
  void apply_damage(float amount, Object* attacker = nullptr, bool melee = false);
  void ApplyDamage(float amount) { apply_damage(amount); }
  // A blow with a known origin (an attacker, or a position it came from) is also remembered
  // for the HUD's damage-direction markers.
  void take_damage(const DamageEvent& blow) override;
  bool dead() const { return hit_points <= 0.0f; }
  // The latest blow that hurt was a blast (a bomb, a mine, a grenade).
  bool last_blow_was_blast() const { return last_blow_blast_; }

  // Where a remembered blow came from (world) and when it landed (game seconds); the latest
  // kHurtMemory blows, oldest first.
  struct Hurt {
    glm::vec3 from{0.0f};
    double time = 0.0;
  };
  static constexpr size_t kHurtMemory = 8;
  const std::vector<Hurt>& recent_hurts() const { return hurts_; }

  // ---- weapons ----
  Weapon* current_weapon() const;
  // Selects the owned weapon with this number; false (nothing changes) when there is none.
  [[nodiscard]] bool select_weapon(int32_t weapon_number);
  // The next (step 1) or previous (step -1) owned weapon, wrapping around; the empty hands
  // only when nothing else is owned.
  void cycle_weapon(int step);

  // ---- aiming and the use ray ----
  // The texture the crosshair shows now, and its asset name ("" for an unnamed one).
  std::shared_ptr<Texture> current_crosshair() const { return current_crosshair_; }
  std::string current_crosshair_name() const;
  // The usable object the use ray rests on this frame, or nullptr.
  Object* usable_in_reach() const { return usable_.get(); }
  // Turns the body and the camera so that the view looks at `point` (world).
  void aim_at(glm::vec3 point);
  // Shows the hit marker and plays the hit sound (a shot of the player hit something that
  // takes damage).
  void show_hit_marker();

  // ---- the parts of the player rig ----
  ShooterInput* input() const;
  PlayerMotion* motion() const;
  CameraRig* camera_rig() const;
  Camera* camera() const;
  WeaponEffects* effects() const;

  void on_create() override;
  // What the scene-load check of its set-up finds wrong (an empty fault when nothing is).
  SetupFault setup_fault() const;
  void on_start() override;
  void on_frame() override;

 private:
  void look_for_usable();
  void update_hud();
  std::shared_ptr<Texture> current_crosshair_;
  std::vector<Hurt> hurts_;
  bool last_blow_blast_ = false;
  Ref<Object> usable_;
  void arm();
  double hit_marker_until_ = -1;
  int32_t selected_ = -1;  // index into weapons
  // Weapons are put away at the player's first frame, not at its start, so that every weapon
  // object (and its ammunition grant) has run its own start step first.
  bool armed_ = false;
};

// The live player of the running scene (the first ShooterPlayer on an active object), or
// nullptr.
ShooterPlayer* find_player(Engine& engine);

}  // namespace eng
