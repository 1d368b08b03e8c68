#pragma once
// The autoplay bot in a match: it plays with the on-screen controls alone - the stick to walk,
// RUN held while it walks ahead, a finger dragged over the look pad to turn, the FIRE button,
// CROUCH to duck, RELOAD, the wheel to switch weapon and the match screen's "WatchVideo" for
// ammunition - and decides from what the scene shows:
//   - an enemy (tag "Flash", not down) whose body its marker's shot would reach with nothing in
//     between: turn to it and fire once the crosshair is on it, closing in along the grid while
//     it is too far for the weapon in hand (but holding its ground in view of three enemies or
//     more); duck behind cover for a moment after taking hits while standing next to it;
//     before two enemies or more, over to cover near by that hides a crouching body from the
//     enemies seen lately (where they stood then) and looks out at few of them, and from there
//     short peeks: a second up and firing, then down for longer than a marksman keeps a spot in
//     its sights, reloading a magazine run low and moving a few steps along the cover to look
//     out from somewhere else;
//   - else a bomb in the arena (tag "BombDefuse"): walk into its zone and aim at it until it is
//     defused, leaving it before the countdown can run out (a while in its zone, or its beep,
//     which starts when little of the countdown is left - then it walks out of the blast's way,
//     first of all, even while fighting);
//   - else, just after a fight, watch where the enemy was last seen; else go looking for the
//     enemies from cover to cover along the arena's navigation grid: towards where one was seen
//     last (a spot found empty is forgotten), with none in mind from one fresh cover point to
//     the next, looking round at each.
// An empty magazine is reloaded (ducked behind cover when next to it); with no rounds left at all
// it asks for the video, then switches weapon. In view of a crowd it fires only from as far as
// its marker's shots still land on a body, and moves to a cover point near by that fewer of the
// enemies it has seen would see (from where they stood). Up close it aims at the head (a blow
// there counts double), and at a head showing over cover while its shots land close enough
// together. Everything it does comes from the scene and its own counters of game time; of the
// enemies it knows only those it has had a clear line to from its eyes.
//
// The novice plays as a person new to the game does: it knows only what the screen has shown
// (an enemy counts as seen while its body is on screen with nothing in between; a bomb once it
// has been on screen), it reacts to a newly seen enemy after a human reaction time, its aim
// overshoots a turn and drifts while it holds on a target, it turns the view at a finger's
// pace, and it plays with the on-screen controls alone (a weapon switch only by the touch
// button that turns the weapon wheel, when the screen shows one). With nobody in sight it
// roams from cover to cover, looking round at each, and turns about when hit from out of view.

#include <optional>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "bot/bot_fingers.h"
#include "bot/bot_screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"

namespace eng {
class Camera;
class PlayerMotion;
class ShooterPlayer;
class SphereCollider;
class Weapon;
}  // namespace eng

namespace app {

class MatchPlayer {
 public:
  enum class Plan { Fight, Defuse, Watch, Hunt };

  // A new match (the bot's skill is kept).
  void reset();
  // Plays as a novice (above) or at full strength.
  void set_novice(bool novice) { novice_ = novice; }
  bool novice() const { return novice_; }
  // One frame's play; the match is running (no panel over it, game time running).
  void step(eng::Engine& engine, BotFingers& fingers, float dt);
  // Lifts the fingers that play (the stick, the pad, fire, crouch).
  void let_go(eng::Engine& engine, BotFingers& fingers);
  Plan plan() const { return plan_; }

  // The stick offset (ring radii, x right, y forward) that walks a body facing `forward` (and
  // with `right` to its right) along `direction`, all on the ground plane; zero when there is
  // nowhere to go.
  static glm::vec2 stick_for(glm::vec3 direction, glm::vec3 forward, glm::vec3 right);
  // The yaw and pitch (degrees, as the player's body and camera count them) that look along
  // `direction`.
  static glm::vec2 view_angles(glm::vec3 direction);
  // How high above its feet (metres) a crouching body of `motion` shows over cover to an enemy:
  // the top of it, where the enemies' markers look for a body that cover hides otherwise. A
  // cover point hides the bot only when it hides that.
  static float crouched_top(const eng::PlayerMotion& motion);
  // How far off the bot fires the weapon at an enemy (nearer for a scattering one).
  static float engage_distance(const eng::Weapon& weapon);
  // How far off the weapon's shots still land on a body most of the time (a cone narrower than
  // the trunk), at least as far as it is fired at all: in view of a crowd the bot holds its
  // ground and fires from there.
  static float landing_distance(const eng::Weapon& weapon);
  // Where the bot aims at an enemy `distance` away for the weapon's spread: the head first while
  // a round there does about as much as one at the body or more (a blow on the head counts
  // double, and some that miss it land on the shoulders), the head only when the body is
  // hidden while most still do, else never (nor with pellets).
  enum class HeadAim { Never, WhenHidden, First };
  static HeadAim head_aim(const eng::Weapon* weapon, float distance);
  // The carried weapon the bot wants in hand against an enemy `distance` away, or nullptr.
  static const eng::Weapon* weapon_for(const eng::ShooterPlayer& player, float distance);
  // Whether a world point shows on the camera's picture (in front of it, within its edges).
  static bool on_screen(const eng::Camera& camera, glm::vec3 point);

  // The novice's reaction to a newly seen enemy: at least this long (seconds) before it acts.
  static constexpr double kNoviceReactionMin = 0.4;
  static constexpr double kNoviceReactionMax = 0.75;

 private:
  struct Sight {
    eng::Object* enemy = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
  };
  // What the bot has to go on this frame: its body, where its eyes and feet are, the weapon in
  // hand and whether it can fire, and whether the health bar fell since the last frame.
  struct Moment {
    eng::ShooterPlayer& player;
    glm::vec3 eye;
    glm::vec3 feet;
    const eng::Weapon* weapon;
    bool armed;
    bool hurt;
  };
  // The frame's play, step by step (in the order `step` takes them).
  void seed_dice(eng::Engine& engine);
  bool feel_hits(const eng::ShooterPlayer& player);
  // A beeping bomb near by: a way out of its blast, before anything else.
  void keep_clear_of_blasts(eng::Engine& engine, glm::vec3 feet);
  // A couple of times a second: the enemies in full view (kept in mind where they stood) and
  // the bombs on screen.
  void look_around(eng::Engine& engine, const Moment& m);
  // The enemy to fight (kept in `target_`) and the point of it to aim at, or none in the open.
  std::optional<glm::vec3> choose_target(eng::Engine& engine, const Moment& m);
  void fight(eng::Engine& engine, BotFingers& fingers, const Moment& m, glm::vec3 aim);
  // Hit in a burst, or up too long before several: down behind the cover for a moment.
  void decide_to_duck(eng::Engine& engine, const Moment& m, bool at_cover);
  // Closing in, over to cover, away from a crowd or holding its ground, while it fights.
  void move_in_fight(eng::Engine& engine, BotFingers& fingers, const Moment& m, float distance, float reach,
                     bool ducking, bool crowd);
  // The trigger: pressed once the crosshair is on the mark; a target the shots do not reach is
  // left alone for a while.
  void shoot(eng::Engine& engine, BotFingers& fingers, const Moment& m, float distance, float reach, float off,
             bool ducking);
  // Nobody in the open: staying down, away from a blast, turning to a hit, a bomb, watching
  // where the enemy was, else the hunt.
  void between_fights(eng::Engine& engine, BotFingers& fingers, const Moment& m, float dt);
  void hunt(eng::Engine& engine, BotFingers& fingers, const Moment& m);

  [[nodiscard]] bool find_controls(eng::Engine& engine);
  std::optional<Sight> spot_enemy(eng::Engine& engine, eng::ShooterPlayer& player, glm::vec3 eye) const;
  // The point of the enemy its shot would reach with nothing in between: its body, or its head
  // as `heads` says.
  std::optional<glm::vec3> clear_point(eng::Engine& engine, eng::Object& enemy, glm::vec3 eye, uint32_t mask,
                                       HeadAim heads = HeadAim::Never) const;
  // A cover point a few steps off that fewer of the enemies seen lately see than the spot at
  // `feet` (and at least one still does), or none.
  std::optional<glm::vec3> quieter_spot(eng::Engine& engine, glm::vec3 feet) const;
  // Where an enemy was seen last, of the spots not yet found empty, or none.
  std::optional<glm::vec3> last_known(eng::Engine& engine, glm::vec3 eye);
  // Turns the view towards `point` (off by `error`, yaw and pitch degrees); returns the angle
  // (degrees) still between the view and where it aims.
  float look_at(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 point,
                glm::vec2 error = glm::vec2(0.0f));
  // Whether the bot may know of an enemy's body at `point`: for the novice only while it shows
  // on screen.
  bool perceives(const eng::ShooterPlayer& player, glm::vec3 point) const;
  // The novice: whether it has reacted to `seen` yet (it starts its reaction time when not).
  bool reacted_to(eng::Object& seen);
  // The novice's aim error now (yaw, pitch degrees): the overshoot of its last turn fading into
  // a slow drift.
  glm::vec2 aim_error() const;
  void start_overshoot(eng::ShooterPlayer& player, glm::vec3 point);
  // Down behind cover for a moment: crouched, reloading a magazine run low, walking over to
  // the next spot to look out from and watching where the enemy was.
  void keep_down(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 feet);
  void pick_peek_spot(eng::Engine& engine, glm::vec3 feet);
  // Keeps in mind where an enemy in the open stood a moment ago.
  void remember_sighting(eng::Object& enemy);
  void seen_down(eng::Object& enemy);
  // How many of the enemies seen lately (where they stood then) have a clear line to the point
  // `height` above `feet`.
  int watchers_of(eng::Engine& engine, glm::vec3 feet, float height) const;
  // A cover point `near` to `far` metres off that hides a crouching body from the enemies seen
  // lately while a standing one sees some of them, or none.
  std::optional<glm::vec3> covered_spot(eng::Engine& engine, glm::vec3 feet, float near, float far) const;
  // With nobody in sight and none in mind (the novice: with nobody in sight): on from cover to
  // cover, looking round at each.
  void roam(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 feet);
  double draw(double lo, double hi);
  void walk_along(eng::Engine& engine, BotFingers& fingers, glm::vec3 direction, glm::vec3 forward, glm::vec3 right);
  void stand_still(eng::Engine& engine, BotFingers& fingers);
  // Walks the current path; true once at its end.
  bool follow_path(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, glm::vec3 feet,
                   bool look_ahead = true);
  bool plan_path(eng::Engine& engine, glm::vec3 from, glm::vec3 to);
  std::optional<glm::vec3> next_cover(eng::Engine& engine, glm::vec3 feet, glm::vec3 enemy) const;
  void fire(eng::Engine& engine, BotFingers& fingers, bool want, bool automatic);
  void look_after_weapon(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, float distance);
  void defuse(eng::Engine& engine, BotFingers& fingers, eng::ShooterPlayer& player, eng::Object& bomb, glm::vec3 feet,
              float dt);
  eng::Object* bomb_to_defuse(eng::Engine& engine) const;
  // Where a bomb is whose zone beeps (its countdown nearly out) with `feet` within its blast.
  std::optional<glm::vec3> bomb_about_to_blow(eng::Engine& engine, glm::vec3 feet) const;
  static bool beeping(const eng::SphereCollider& zone);

  bool controls_found_ = false;
  ControlOnScreen stick_, pad_, fire_, crouch_;
  std::optional<ControlOnScreen> reload_, sprint_;
  Plan plan_ = Plan::Hunt;
  double now_ = 0;

  eng::Ref<eng::Object> target_;
  double next_spot_ = 0;
  double missing_since_ = 0;       // firing at the target without a hit since then
  eng::Ref<eng::Object> ignored_;  // an enemy the shots did not reach
  double ignore_until_ = 0;
  glm::vec3 last_seen_{0.0f};
  double last_seen_at_ = -1e9;
  float health_at_burst_ = 0.0f;
  double duck_until_ = -1e9;
  double next_duck_ = 0;
  double peek_from_ = -1e9;  // up from cover, firing, since then
  struct Sighting {
    eng::Ref<eng::Object> enemy;
    glm::vec3 at{0.0f};
    double when = 0;
    bool down = false;  // seen out of the fight since
  };
  // The enemies seen, where they stood last. Whether one is still in the fight it learns only
  // by seeing it down; one removed from the arena out of its sight stays in mind.
  std::vector<Sighting> sightings_;
  float crouched_top_ = 1.0f;  // of the player's body (crouched_top), metres
  int in_view_of_ = 0;         // enemies with a clear line to it
  double next_shift_ = 0;      // the next look for a cover point fewer of them see
  double shift_until_ = -1e9;  // walking over to it until then
  double next_exposure_ = 0;

  std::vector<glm::vec3> path_;
  size_t next_corner_ = 0;
  glm::vec3 goal_{0.0f};
  double replan_at_ = 0;
  double rest_until_ = 0;  // at a cover point: looking out until then
  glm::vec3 moved_from_{0.0f};
  double moved_check_ = 0;

  bool fleeing_ = false;  // walking away from a beeping bomb
  eng::Ref<eng::Object> bomb_;
  float in_zone_seconds_ = 0.0f;
  std::vector<eng::Ref<eng::Object>> bombs_left_alone_;

  double next_weapon_act_ = 0;
  int fire_frames_ = 0;

  bool novice_ = false;
  bool seeded_ = false;
  std::mt19937 random_;
  eng::Ref<eng::Object> noticed_;  // the enemy the novice is reacting to
  double react_at_ = 0;
  double noticed_last_ = -1e9;  // when it last saw that enemy
  glm::vec2 overshoot_{0.0f};   // degrees, at overshoot_at_
  double overshoot_at_ = -1e9;
  glm::vec2 drift_phase_{0.0f};
  std::vector<eng::Ref<eng::Object>> bombs_seen_;
  float health_seen_ = -1.0f;       // the health bar at the last frame
  double turn_about_until_ = -1e9;  // hit from out of view: turning round
  float turn_about_yaw_ = 0.0f;
  double look_round_from_ = 0;
  float look_round_yaw_ = 0.0f;
  std::vector<glm::vec3> roamed_;  // the cover points it has rested at, roaming
};

}  // namespace app
