#pragma once
// An NPC's marker: finds the nearest hostile it can see (npc_registry.h: NPCs of another side,
// and the player when the NPC is not on the player's side) and shoots paint at it. A shot is
// a hit-scan ray from the muzzle; whether it is aimed at the body or beside it is drawn from
// the accuracy, which falls from `accuracy_near` at `near_distance` to `accuracy_far` at
// `far_distance`. A hostile is seen by the middle of its body, or else by its head over low
// cover (head_point_of), and the shot goes at what is seen. Cover in the way stops the shot
// whatever the draw. What the ray hits first takes the damage through its DamageReceiver (or
// its parent's); NPCs of the shooter's own side are never hurt by it. A shot that lands on
// someone (anything with a receiver) leaves its paint on them: `paint_decal` in `paint_color`,
// painted into their textures through the decal kit (decal_kit.h) when the launch has one.
// The AI (npc_brain.h) decides when to pull the trigger.

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class Object;
class SoundClip;
class SoundSource;
class Texture;
struct RayHit;

class NpcAttack : public Behaviour {
  ENG_CLASS(NpcAttack, Behaviour)

 public:
  float damage = 6.0f;                    // hit points per paintball ("damage")
  float fire_interval = 0.9f;             // seconds between shots ("fire_interval")
  float range = 40.0f;                    // farthest it sees and shoots ("range")
  float accuracy_near = 0.8f;             // chance a shot is aimed at the body up close ("accuracy_near")
  float accuracy_far = 0.1f;              // ... and far away ("accuracy_far")
  float near_distance = 5.0f;             // ("near_distance")
  float far_distance = 35.0f;             // ("far_distance")
  float eye_height = 1.5f;                // above the object's origin ("eye_height")
  Ref<Object> muzzle;                     // where shots leave (the marker's tip); the eye when unset ("muzzle")
  Ref<Object> tracer;                     // template of the flying paintball, or none ("tracer")
  float tracer_speed = 45.0f;             // world units per second ("tracer_speed")
  Ref<Object> splat;                      // template left where a shot lands, or none ("splat")
  std::shared_ptr<SoundClip> shot_sound;  // ("shot_sound")
  std::shared_ptr<Texture> paint_decal;   // the splat a shot leaves on someone, or none ("paint_decal")
  glm::vec4 paint_color{1.0f, 0.85f, 0.1f, 1.0f};  // its colour, RGBA 0..1 ("paint_color")
  float paint_size = 0.35f;                        // world units across ("paint_size")

  // The nearest hostile in sight within range, or nullptr.
  Object* nearest_visible_hostile();
  // Whether `target` is in clear view from the eyes (and within range).
  bool can_see(const Object& target) const { return seen_point(target).has_value(); }
  // The point of `target` in clear view from the eyes within range: the middle of its body,
  // else its head; nothing when neither is.
  std::optional<glm::vec3> seen_point(const Object& target) const;
  bool hostile(const Object& other) const;
  // The chance that a shot from `distance` is aimed at the body.
  float accuracy_at(float distance) const;

  // Shoots once at `target` when the marker is ready; true if it fired.
  bool fire_at(const Object& target);
  bool ready() const;
  int shots_fired() const { return shots_fired_; }
  int hits() const { return hits_; }
  // Shots in a row whose line from the marker to the point it saw met something else first:
  // cover in the way of the marker, though the eyes see over or past it. Counted whether the
  // shot was drawn at the body or beside it, so a marksman far off, whose shots mostly go
  // beside, learns as soon as a near one that the line is blocked.
  int blocked_in_a_row() const { return blocked_in_a_row_; }
  // Whether the line from the marker's muzzle to `mark` meets something other than `target`
  // (the shooter's own colliders do not count).
  bool shot_line_blocked(const Object& target, glm::vec3 mark) const;

  glm::vec3 eye_position() const;
  glm::vec3 muzzle_position() const;

 private:
  void land(const RayHit& hit, glm::vec3 direction);
  void paint(Object& body, const RayHit& hit, glm::vec3 direction);
  void show_shot(glm::vec3 from, glm::vec3 to, const RayHit* hit);
  double last_shot_time_ = -1e9;
  int shots_fired_ = 0;
  int hits_ = 0;
  int blocked_in_a_row_ = 0;
};

// A flying paintball for the eye: moves from where it is to `target` at `speed` and removes
// its object on arrival. Shots are decided when fired; this only shows them.
class PaintTracer : public Behaviour {
  ENG_CLASS(PaintTracer, Behaviour)

 public:
  glm::vec3 target{0.0f};  // ("target")
  float speed = 45.0f;     // ("speed")
  void on_frame() override;
};

}  // namespace eng
