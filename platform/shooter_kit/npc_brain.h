#pragma once
// The mind of an NPC: what it is doing (idle, walking, running, attacking) and why. It drives
// the object's navigation agent and marker (NpcAttack) and shows its state on the animator
// through the boolean parameters "Idle", "Walk", "Run" and "Attacking" (and "Crouch" while it
// hides behind low cover, when the animator has that parameter).
//
// A fight goes: a hostile comes into view -> after the reaction time the NPC stands and shoots
// for a burst -> it runs to cover near by, out of the hostile's view -> hides a moment -> steps
// out where it can see again, holds that lane a while, and shoots the next burst when the
// hostile shows itself (after the reaction time again). Hit while not fighting, it turns to
// where the shot came from. With nobody in view an enemy (side other than 0) moves up from
// cover to cover towards the nearest hostile, and a team-mate (side 0) follows the player,
// keeping `follow_distance` from them.
//
// The AI thinks every `think_interval` seconds (staggered between NPCs); steering and
// shooting run every frame.

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace eng {

class NavAgent;
class NpcAttack;
class Object;
class StateAnimator;
struct DamageEvent;

class NpcBrain : public Behaviour {
  ENG_CLASS(NpcBrain, Behaviour)

 public:
  enum class State { Idle, Walk, Run, Attack };

  int side = 1;                  // 0: the player's side; another number: enemies ("side")
  float walk_speed = 1.8f;       // ("walk_speed")
  float run_speed = 4.0f;        // ("run_speed")
  float reaction_time = 0.8f;    // seconds from first sight to the first shot ("reaction_time")
  float think_interval = 0.25f;  // ("think_interval")
  float burst_min = 1.5f;        // seconds of shooting before moving on ("burst_min", "burst_max")
  float burst_max = 3.0f;
  float hide_min = 1.0f;  // seconds in cover between bursts ("hide_min", "hide_max")
  float hide_max = 2.5f;
  float hold_min = 2.0f;  // seconds it watches from where it stepped out ("hold_min", "hold_max")
  float hold_max = 4.0f;
  float preferred_range = 15.0f;  // enemies close in to about this far, in a fight too ("preferred_range")
  float cover_search = 9.0f;      // how far it looks for cover ("cover_search")
  float follow_distance = 4.0f;   // team-mates stay this near the player ("follow_distance")
  bool advance = true;            // enemies go looking with nobody in view, and close in on one
                                  // seen far off ("advance")
  Ref<StateAnimator> animator;    // the object's own, else the first below it ("animator")

  State state() const { return state_; }
  static const char* state_name(State s);
  // The hostile being fought, or nullptr.
  Object* target() const { return target_.get(); }
  bool crouching() const { return crouching_; }

  // A blow landed (NpcDamage calls this): it now knows where the attacker is.
  void hurt_by(const DamageEvent& blow);

  void on_create() override;
  void on_start() override;
  void on_disable() override;
  void on_frame() override;

 private:
  enum class Plan { None, Fight, Reposition, Hide, Peek, Hold, Hunt, Follow, Search };
  void think();
  void set_state(State s);
  void set_crouch(bool on);
  void go(glm::vec3 where, bool run, Plan plan);
  void start_fight_plan();
  void fight(Object& target, double now);
  void idle_plan(double now);
  std::optional<glm::vec3> find_cover(glm::vec3 threat) const;
  std::optional<glm::vec3> find_view(glm::vec3 threat) const;
  // A free spot off to the side of the line to `threat`, with a clear view of it.
  std::optional<glm::vec3> find_flank(glm::vec3 threat) const;
  // The free cover cell within 5 m nearest to `point`.
  std::optional<glm::vec3> cover_near(glm::vec3 point) const;
  bool hidden_from(glm::vec3 spot, glm::vec3 threat, float eye) const;
  bool claimed(glm::vec3 spot) const;
  Object* nearest_hostile_anywhere() const;
  void show_state();

  NavAgent* agent_ = nullptr;
  NpcAttack* attack_ = nullptr;
  State state_ = State::Idle;
  Plan plan_ = Plan::None;
  Ref<Object> target_;
  glm::vec3 known_position_{0.0f};
  bool knows_position_ = false;
  double first_seen_ = -1.0;
  double last_seen_ = -1e9;
  double plan_until_ = 0.0;
  double next_think_ = 0.0;
  glm::vec3 followed_at_{1e9f};
  bool crouching_ = false;
  float standing_height_ = 0.0f;
  glm::vec3 standing_center_{0.0f};
  bool shown_once_ = false;
};

}  // namespace eng
