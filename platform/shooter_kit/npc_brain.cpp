#include "platform/shooter_kit/npc_brain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/animation/state_animator.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter_kit/damage.h"
#include "platform/shooter_kit/nav_agent.h"
#include "platform/shooter_kit/nav_world.h"
#include "platform/shooter_kit/npc_attack.h"
#include "platform/shooter_kit/npc_damage.h"
#include "platform/shooter_kit/npc_registry.h"
#include "platform/shooter_kit/shooter_layers.h"
#include "platform/shooter_kit/shooter_player.h"

namespace eng {

ENG_DESCRIBE(NpcBrain, b) {
  b.field(ENG_NAME(side))
      .field(ENG_NAME(walk_speed))
      .field(ENG_NAME(run_speed))
      .field(ENG_NAME(reaction_time))
      .field(ENG_NAME(think_interval))
      .field(ENG_NAME(burst_min))
      .field(ENG_NAME(burst_max))
      .field(ENG_NAME(hide_min))
      .field(ENG_NAME(hide_max))
      .field(ENG_NAME(hold_min))
      .field(ENG_NAME(hold_max))
      .field(ENG_NAME(preferred_range))
      .field(ENG_NAME(cover_search))
      .field(ENG_NAME(follow_distance))
      .field(ENG_NAME(advance))
      .field(ENG_NAME(animator));
  b.check([](const NpcBrain& n) -> SetupFault {
    if (!n.object().get<NavAgent>()) return {"", "an NPC's AI needs a NavAgent on its object"};
    if (!n.object().get<NpcAttack>()) return {"", "an NPC's AI needs an NpcAttack on its object"};
    const StateAnimator* a = n.animator ? n.animator.get() : n.object().get_in_children<StateAnimator>(true);
    if (!a) return {"animator", "no StateAnimator on the NPC or below it"};
    for (const char* p : {"Idle", "Walk", "Run", "Attacking"})
      if (!a->has_parameter(p))
        return {"animator", "the animator on \"" + a->object().path() + "\" has no parameter \"" + p + "\""};
    if (!(n.walk_speed > 0.0f) || !(n.run_speed > 0.0f))
      return {"walk_speed", "walking and running speeds must be above 0"};
    if (!(n.think_interval > 0.0f)) return {"think_interval", "must be above 0 seconds"};
    if (!(n.reaction_time >= 0.0f)) return {"reaction_time", "must be 0 or more seconds"};
    if (!(n.burst_min > 0.0f && n.burst_max >= n.burst_min))
      return {"burst_min", "bursts need 0 < burst_min <= burst_max"};
    if (!(n.hide_min >= 0.0f && n.hide_max >= n.hide_min))
      return {"hide_min", "hiding needs 0 <= hide_min <= hide_max"};
    if (!(n.hold_min >= 0.0f && n.hold_max >= n.hold_min))
      return {"hold_min", "holding needs 0 <= hold_min <= hold_max"};
    return {};
  });
  b.property<std::string>(
      "state", [](const NpcBrain& n) { return std::string(NpcBrain::state_name(n.state())); },
      [](NpcBrain&, const std::string&) {});
}

namespace {

// A fighting enemy farther than this many times its preferred range closes in to about that
// far, by bounds of at most kBoundStride metres from cover to cover.
constexpr float kCloseInBeyond = 1.3f;
constexpr float kBoundStride = 10.0f;
constexpr float kStandingEye = 1.5f;
constexpr float kCrouchedEye = 0.9f;
// Cover lower than this hides only a crouching body.
constexpr float kFullCover = 1.6f;
// Seconds out of sight after which a hostile seen again needs the reaction time again...
constexpr double kReactAgainAfter = 1.5;
// ... which is shorter (this share of it) for a hostile that shows itself again where it was
// last seen (within kSameSpot metres) not long after (kWatchSpotFor seconds): the NPC has its
// marker on that spot already.
constexpr double kWatchedReaction = 0.5;
constexpr float kSameSpot = 1.5f;
constexpr double kWatchSpotFor = 6.0;
// Seconds near a hostile without seeing it before an enemy works round to its side.
constexpr double kFlankAfter = 8.0;
// How much of its standing height a crouching body keeps.
constexpr float kCrouchScale = 0.62f;

// Ignores height, so two points on different floors, one above the other, count as close.
float flat_distance(glm::vec3 a, glm::vec3 b) {
  const glm::vec2 d(a.x - b.x, a.z - b.z);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

bool alive(const Object& body) {
  if (auto* npc = body.get<NpcDamage>()) return !npc->dead();
  if (auto* player = body.get<ShooterPlayer>()) return !player->dead();
  return true;
}

}  // namespace

const char* NpcBrain::state_name(State s) {
  switch (s) {
    case State::Idle:
      return "Idle";
    case State::Walk:
      return "Walk";
    case State::Run:
      return "Run";
    case State::Attack:
      return "Attack";
  }
  return "Idle";
}

void NpcBrain::on_create() {
  if (!animator) animator.reset(object().get_in_children<StateAnimator>(true));
}

void NpcBrain::on_start() {
  agent_ = object().get<NavAgent>();
  attack_ = object().get<NpcAttack>();
  // Stagger the thinking so a squad placed together does not think in the same frame.
  next_think_ = engine().time().time() + engine().random().range(0.0f, think_interval);
  show_state();
}

// Without this the agent would keep walking its last path while no brain is running to end it.
void NpcBrain::on_disable() {
  if (agent_ && agent_->live()) agent_->stop();
}

void NpcBrain::set_state(State s) {
  // The first call goes through even if the state is unchanged, so the animator gets its starting
  // values.
  if (s == state_ && shown_once_) return;
  state_ = s;
  show_state();
}

void NpcBrain::show_state() {
  shown_once_ = true;
  StateAnimator* a = animator.get();
  if (!a) return;
  // All four are written each time, which leaves exactly one of them true and clears the previous
  // state.
  a->set_bool("Idle", state_ == State::Idle);
  a->set_bool("Walk", state_ == State::Walk);
  a->set_bool("Run", state_ == State::Run);
  a->set_bool("Attacking", state_ == State::Attack);
}

void NpcBrain::set_crouch(bool on) {
  // Repeated calls must stop here: a second crouch would store the lowered size as the standing
  // one, and the body would never get its full height back.
  if (on == crouching_) return;
  crouching_ = on;
  if (StateAnimator* a = animator.get(); a && a->has_parameter("Crouch")) a->set_bool("Crouch", on);
  // A crouching body is lower: shots over low cover pass over it.
  if (auto* body = object().get<CapsuleCollider>(); body && !dynamic_cast<CharacterMover*>(body)) {
    if (on) {
      standing_height_ = body->height();
      standing_center_ = body->center();
      body->set_height(standing_height_ * kCrouchScale);
      // Scaling the centre along with the height keeps the feet in place. A capsule 1.8 high
      // centred at 0.9 becomes 1.116 high centred at 0.558, so its bottom stays at 0.
      body->set_center(standing_center_ * kCrouchScale);
    } else if (standing_height_ > 0.0f) {
      body->set_height(standing_height_);
      body->set_center(standing_center_);
    }
  }
}

// Remembers where the shot came from even during a fight, so that place can be searched later.
// With a target already chosen nothing else changes, and the NPC does not turn away from it.
void NpcBrain::hurt_by(const DamageEvent& blow) {
  known_position_ = blow.attacker_position;
  knows_position_ = true;
  if (target_) return;
  // Not fighting yet: turn to the shot and be ready sooner.
  if (agent_) agent_->face(blow.attacker_position);
  if (first_seen_ < 0.0) first_seen_ = engine().time().time() - reaction_time * 0.5;
  // Brings the next think forward to the coming frame instead of waiting out the interval; min
  // keeps a think that is already due.
  next_think_ = std::min(next_think_, engine().time().time());
}

void NpcBrain::go(glm::vec3 where, bool run, Plan plan) {
  plan_ = plan;
  set_crouch(false);
  if (!agent_) return;
  agent_->speed = run ? run_speed : walk_speed;
  if (agent_->set_destination(where))
    set_state(run ? State::Run : State::Walk);
  else
    set_state(State::Idle);
}

// Traces from eye height over the spot to standing eye height over the threat, so both arguments
// are positions on the ground. Without a physics world no spot counts as hidden.
bool NpcBrain::hidden_from(glm::vec3 spot, glm::vec3 threat, float eye) const {
  auto* world = engine().service<PhysicsWorld>();
  if (!world) return false;
  const glm::vec3 from = spot + glm::vec3(0, eye, 0);
  const glm::vec3 to = threat + glm::vec3(0, kStandingEye, 0);
  // NPCs and the player are left out of the trace, as a body passing through the line is not
  // cover.
  auto hit = world->linecast(from, to, ~(layer_bit(kNpcLayer) | layer_bit(kPlayerLayer)));
  return hit.has_value();
}

// A spot is taken if another agent stands within 1.3 of it or is on its way to within 1.3 of it.
// The second test prevents two NPCs that choose one after the other from running to the same
// place.
bool NpcBrain::claimed(glm::vec3 spot) const {
  const auto* world = engine().service<NavWorld>();
  if (!world) return false;
  for (const NavAgent* other : world->agents()) {
    if (other == agent_) continue;
    if (flat_distance(other->transform().position(), spot) < 1.3f) return true;
    if (other->has_path() && flat_distance(other->destination(), spot) < 1.3f) return true;
  }
  return false;
}

// Ranks the cover cells around the NPC by a cheap score and runs the costly sight test on the best
// ones only, returning the first that hides it. The list is sorted, so the first success is also
// the best one tested.
std::optional<glm::vec3> NpcBrain::find_cover(glm::vec3 threat) const {
  const NavGrid& grid = NavWorld::of(engine()).grid();
  if (grid.empty()) return std::nullopt;
  const glm::vec3 me = transform().position();
  struct Option {
    glm::vec3 spot;
    float score;
  };
  std::vector<Option> options;
  for (const NavGrid::Cell& c : grid.cover_cells()) {
    const glm::vec3 spot = grid.centre_of(c);
    const float from_me = flat_distance(spot, me);
    // Cells closer than 1 are skipped as well, so the NPC changes place instead of choosing the
    // cell it stands on.
    if (from_me > cover_search || from_me < 1.0f) continue;
    const float from_threat = flat_distance(spot, threat);
    if (from_threat < 5.0f) continue;
    // Lower is better: the way to run, plus half of how far the spot is off the preferred range.
    // With a preferred range of 15, a spot 6 away and 19 from the threat scores 8, beating one 4
    // away and 25 from the threat, which scores 9.
    options.push_back({spot, from_me + 0.5f * std::abs(from_threat - preferred_range)});
  }
  std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.score < b.score; });
  int tested = 0;
  for (const Option& o : options) {
    if (claimed(o.spot)) continue;
    // Low cover is judged from the crouched eye because the NPC will crouch there on arrival;
    // think() compares with the same height when it starts hiding.
    const float eye = grid.cover_height(grid.cell_of(o.spot)) >= kFullCover ? kStandingEye : kCrouchedEye;
    if (hidden_from(o.spot, threat, eye)) return o.spot;
    // Claimed spots do not use up the eight tests, as they were skipped before any trace.
    if (++tested >= 8) break;
  }
  return std::nullopt;
}

std::optional<glm::vec3> NpcBrain::find_view(glm::vec3 threat) const {
  const NavGrid& grid = NavWorld::of(engine()).grid();
  if (grid.empty()) return std::nullopt;
  const glm::vec3 me = transform().position();
  // The marker sits below the eyes: a view is a spot from which both have the line.
  const float muzzle = attack_ && attack_->live() ? attack_->muzzle_position().y - me.y : kStandingEye;
  Random& random = engine().random();
  for (int attempt = 0; attempt < 6; ++attempt) {
    const float angle = random.range(0.0f, 6.2831853f);
    const float reach = random.range(1.0f, 3.0f);
    auto spot = grid.nearest_walkable(me + glm::vec3(std::cos(angle) * reach, 0, std::sin(angle) * reach), 0.6f);
    if (!spot || claimed(*spot)) continue;
    if (!hidden_from(*spot, threat, kStandingEye) && !hidden_from(*spot, threat, muzzle)) return spot;
  }
  return std::nullopt;
}

// Takes no account of sight or range, unlike the marker's own search: it gives an advancing NPC a
// direction, not something to shoot at.
Object* NpcBrain::nearest_hostile_anywhere() const {
  NpcRegistry& registry = NpcRegistry::of(engine());
  const glm::vec3 me = transform().position();
  Object* best = nullptr;
  float best_d = 1e30f;
  auto consider = [&](Object* body) {
    if (!body || !body->active() || !alive(*body)) return;
    const float d = flat_distance(body->transform().position(), me);
    if (d < best_d) {
      best_d = d;
      best = body;
    }
  };
  for (const NpcRegistry::Entry& e : registry.npcs())
    if (e.side() != side) consider(&e.npc->object());
  if (side != kPlayerSide) consider(registry.player());
  return best;
}

void NpcBrain::on_frame() {
  const double now = engine().time().time();
  if (now >= next_think_) {
    // Counted from now, not from the time that was due, so a long frame is not followed by a run
    // of thinks to catch up.
    next_think_ = now + think_interval;
    think();
  }
  // Shooting runs every frame so the marker keeps its own rate.
  if (state_ == State::Attack && attack_ && attack_->live()) {
    Object* t = target_.get();
    if (t && t->active() && alive(*t)) {
      // Called on every frame of an attack; fire_at refuses until its own interval has passed, so
      // the think interval does not limit the rate of fire.
      if (agent_) agent_->face(t->transform().position());
      attack_->fire_at(*t);
    }
  }
}

void NpcBrain::think() {
  const double now = engine().time().time();
  Object* seen = attack_ && attack_->live() ? attack_->nearest_visible_hostile() : nullptr;
  if (seen) {
    if (!target_ || target_.get() != seen) {
      // Out of sight for a moment and back: it takes the reaction time again to shoot, but
      // not for a hostile that shows itself again on the spot the NPC is watching.
      const bool watched = knows_position_ && now - last_seen_ <= kWatchSpotFor &&
                           flat_distance(seen->transform().position(), known_position_) < kSameSpot;
      if (first_seen_ < 0.0 || now - last_seen_ > kReactAgainAfter)
        first_seen_ = watched ? now - reaction_time * kWatchedReaction : now;
      target_.reset(seen);
    }
    last_seen_ = now;
    known_position_ = seen->transform().position();
    knows_position_ = true;
    fight(*seen, now);
    return;
  }
  // Nobody in view.
  if (target_ && now - last_seen_ > 1.0) target_.reset();
  if (agent_ && target_ == nullptr) agent_->clear_facing();
  if (state_ == State::Attack) set_state(State::Idle);
  if ((plan_ == Plan::Reposition || plan_ == Plan::Search || plan_ == Plan::Peek) && agent_ && agent_->moving()) return;
  if (plan_ == Plan::Reposition) {
    plan_ = Plan::Hide;
    plan_until_ = now + engine().random().range(hide_min, hide_max);
    const NavGrid& grid = NavWorld::of(engine()).grid();
    set_crouch(!grid.empty() && grid.cover_height(grid.cell_of(transform().position())) < kFullCover);
    set_state(State::Idle);
    return;
  }
  if (plan_ == Plan::Peek) {
    // Stepped out and nobody there: hold the lane a while, facing where it was.
    plan_ = Plan::Hold;
    plan_until_ = now + engine().random().range(hold_min, hold_max);
    if (agent_ && knows_position_) agent_->face(known_position_);
    set_state(State::Idle);
    return;
  }
  if ((plan_ == Plan::Hide || plan_ == Plan::Hold) && now < plan_until_) return;
  if (plan_ == Plan::Hide && knows_position_) {
    // Out of hiding: step out to where the hostile can be seen.
    set_crouch(false);
    if (auto view = find_view(known_position_)) {
      go(*view, false, Plan::Peek);
      return;
    }
  }
  if (knows_position_ && now - last_seen_ < 6.0 && side != kPlayerSide && plan_ != Plan::Search) {
    // Lost sight of it: far off, move up towards where it was; near, wait for it to show.
    if (flat_distance(transform().position(), known_position_) > preferred_range) {
      if (auto spot = cover_near(known_position_ + (transform().position() - known_position_) *
                                                       (preferred_range * 0.8f /
                                                        flat_distance(transform().position(), known_position_)))) {
        go(*spot, false, Plan::Search);
        return;
      }
    }
    plan_ = Plan::Hide;
    plan_until_ = now + engine().random().range(hide_min, hide_max);
    set_state(State::Idle);
    return;
  }
  idle_plan(now);
}

void NpcBrain::fight(Object& target, double now) {
  if (plan_ == Plan::Reposition && agent_ && agent_->moving()) return;  // running to cover
  if (now - first_seen_ < reaction_time) {
    // Noticed, not yet ready: stop and turn to it.
    if (agent_) {
      agent_->stop();
      agent_->face(target.transform().position());
    }
    set_crouch(false);
    set_state(State::Idle);
    plan_ = Plan::None;
    return;
  }
  if (plan_ != Plan::Fight) {
    plan_ = Plan::Fight;
    plan_until_ = now + engine().random().range(burst_min, burst_max);
    if (agent_) agent_->stop();
    set_crouch(false);
    set_state(State::Attack);
    return;
  }
  // Its eyes see over what stops its shots: a step aside to a clear line.
  if (attack_ && attack_->blocked_in_a_row() >= 3) {
    if (auto view = find_view(target.transform().position())) {
      go(*view, false, Plan::Peek);
      return;
    }
  }
  if (now < plan_until_) return;
  // Burst over, far beyond the range it fights at best: a run to cover nearer the hostile,
  // to fight again from there (a marker at the edge of its range almost never hits).
  const glm::vec3 them = target.transform().position();
  const float d = flat_distance(transform().position(), them);
  if (side != kPlayerSide && advance && d > preferred_range * kCloseInBeyond) {
    const glm::vec3 me = transform().position();
    const float stride = std::min(kBoundStride, d - preferred_range * kCloseInBeyond);
    glm::vec3 aim = me + (them - me) * (stride / d);
    aim.x += engine().random().range(-2.0f, 2.0f);
    aim.z += engine().random().range(-2.0f, 2.0f);
    if (auto spot = cover_near(aim)) {
      go(*spot, true, Plan::Reposition);
      return;
    }
  }
  // Burst over: into cover, out of its view, if there is some near by.
  if (auto cover = find_cover(target.transform().position())) {
    go(*cover, true, Plan::Reposition);
    return;
  }
  plan_until_ = now + engine().random().range(burst_min, burst_max);
}

// Runs when there is nothing to fight or search for. NPCs on the player's side keep near the
// player; others advance in bounds with pauses, or stand still if advancing is off.
void NpcBrain::idle_plan(double now) {
  if (side == kPlayerSide) {
    Object* player = NpcRegistry::of(engine()).player();
    if (!player) {
      set_state(State::Idle);
      return;
    }
    const glm::vec3 p = player->transform().position();
    const float d = flat_distance(p, transform().position());
    if (d <= follow_distance) {
      // Only a follow walk is stopped, so one begun for another plan is not cut short here.
      if (agent_ && agent_->moving() && plan_ == Plan::Follow) agent_->stop();
      plan_ = Plan::None;
      set_state(State::Idle);
      return;
    }
    // Keeps the current path until the player has moved 2 from where it was planned, which saves a
    // new path at every think.
    if (plan_ == Plan::Follow && agent_ && agent_->moving() && flat_distance(p, followed_at_) < 2.0f) return;
    followed_at_ = p;
    glm::vec3 toward = transform().position() - p;
    toward.y = 0.0f;
    const float len = std::max(glm::length(toward), 1e-3f);
    // The goal lies inside the follow distance, on the NPC's side of the player, so it does not
    // walk into them. With a distance of 5 it stops 3 away, and runs if more than 15 behind.
    go(p + toward / len * (follow_distance * 0.6f), d > 3.0f * follow_distance, Plan::Follow);
    return;
  }
  if (!advance) {
    set_state(State::Idle);
    return;
  }
  if (plan_ == Plan::Hunt && agent_ && agent_->moving()) return;
  if (plan_ == Plan::Hunt) {
    // A pause at each bound.
    plan_ = Plan::None;
    set_state(State::Idle);
    // The plan is already None, so the pause is held by the deadline alone, in the test below.
    plan_until_ = now + engine().random().range(0.8f, 2.0f);
    return;
  }
  if (now < plan_until_) return;
  Object* hostile = nearest_hostile_anywhere();
  if (!hostile) {
    set_state(State::Idle);
    return;
  }
  // Bound forward: to cover about ten metres nearer the hostile (or as near as is wanted).
  const glm::vec3 me = transform().position();
  const glm::vec3 them = hostile->transform().position();
  const float d = flat_distance(me, them);
  // The same 0.7 limits the bound below, so advancing ends at this distance and flanking takes
  // over.
  if (d <= preferred_range * 0.7f) {
    // Near, and nobody in view for a good while: work round to the side for a clear line.
    if (now - last_seen_ > kFlankAfter)
      if (auto spot = find_flank(them)) {
        // Moving as a Hunt gives a flanking walk the same pause at its end as a bound forward.
        go(*spot, false, Plan::Hunt);
        return;
      }
    set_state(State::Idle);
    plan_until_ = now + 1.0;
    return;
  }
  // Never bounds past the wanted distance: with a preferred range of 15, a hostile 40 away gives a
  // stride of 10, one 18 away only 7.5, ending at 10.5.
  const float stride = std::min(10.0f, d - preferred_range * 0.7f);
  glm::vec3 aim = me + (them - me) * (stride / d);
  // The random shift gives NPCs that start close together different goals.
  aim.x += engine().random().range(-3.0f, 3.0f);
  aim.z += engine().random().range(-3.0f, 3.0f);
  // With no free cover within 5 of the goal, it heads for the open point itself.
  go(cover_near(aim).value_or(aim), false, Plan::Hunt);
}

// Looks for a clear view from a circle around the threat, up to 1.2 radians (about 69 degrees) to
// either side of the NPC's present bearing, so it goes round the side and not behind. With a
// preferred range of 15 the circle's radius is 9, and it is never below 4.
std::optional<glm::vec3> NpcBrain::find_flank(glm::vec3 threat) const {
  const NavGrid& grid = NavWorld::of(engine()).grid();
  if (grid.empty()) return std::nullopt;
  glm::vec3 from = transform().position() - threat;
  const float bearing = std::atan2(from.x, from.z);
  const float reach = std::max(4.0f, preferred_range * 0.6f);
  Random& random = engine().random();
  for (int attempt = 0; attempt < 6; ++attempt) {
    const float angle = bearing + random.range(-1.2f, 1.2f);
    // Sine goes with x and cosine with z to match the atan2(x, z) above; swapping them would
    // mirror the bearing.
    auto spot = grid.nearest_walkable(threat + glm::vec3(std::sin(angle), 0, std::cos(angle)) * reach, 1.0f);
    if (!spot || claimed(*spot)) continue;
    if (!hidden_from(*spot, threat, kStandingEye)) return spot;
  }
  return std::nullopt;
}

// Returns the free cover cell nearest to the point. It does not test whether the cell hides anyone
// from a threat, unlike find_cover.
std::optional<glm::vec3> NpcBrain::cover_near(glm::vec3 point) const {
  const NavGrid& grid = NavWorld::of(engine()).grid();
  std::optional<glm::vec3> best;
  // The starting value doubles as the search radius: a cell 5 or more away never becomes the best.
  float best_off = 5.0f;
  for (const NavGrid::Cell& c : grid.cover_cells()) {
    const glm::vec3 spot = grid.centre_of(c);
    const float off = flat_distance(spot, point);
    // The distance is compared first, so the walk over all agents in claimed() runs only for cells
    // that would improve the result.
    if (off < best_off && !claimed(spot)) {
      best_off = off;
      best = spot;
    }
  }
  return best;
}

}  // namespace eng
