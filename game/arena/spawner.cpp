/*
 * Creation activates the bought team-mates, draws a random ordering of the enemy spawn points,
 * places the squad along it and books the mode checks. Both checks are booked in every mode and
 * return at once when the selected mode is not theirs. They share randomNumbers: team-up mode
 * replaces the ordering with its own, while survival mode picks its spawn points from the one it
 * finds. Every copy is made by place, which logs a warning and returns null when a template or
 * point is missing.
 */
#include "game/arena/spawner.h"

#include "game/arena/arena_rules.h"
#include "game/arena/enemy_ramp.h"
#include "game/shop/weapon_caches.h"
#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

int32_t Spawner::randEnemy = 0;

namespace {
constexpr const char* kTeamUpMode = "TeamUpMode";
constexpr const char* kSurvivalMode = "SurvivalMode";
constexpr int kPurchasableTeamMates = 4;
}  // namespace

ENG_DESCRIBE(Spawner, b) {
  b.field(ENG_NAME(enemyPref))
      .makes_copies()
      .field(ENG_NAME(enemyPref_girl))
      .makes_copies()
      .field(ENG_NAME(teamMemeberPref))
      .makes_copies()
      .field(ENG_NAME(enemies))
      .field(ENG_NAME(teamMemebers))
      .field(ENG_NAME(minimumEnemies))
      .range(0, kMaxSquad)
      .field(ENG_NAME(go_Clip))
      .field(ENG_NAME(audio))
      .field(ENG_NAME(NPCs))
      .field(ENG_NAME(randomNumbers))
      .field(ENG_NAME(minimumTM))
      .range(0, kMaxSquad)
      .field(ENG_NAME(counter));
  b.method(ENG_NAME(Go_Go_Go))
      .method(ENG_NAME(TeamModeCondition))
      .method(ENG_NAME(SurvivalModeCondition))
      .method(ENG_NAME(DecimalRandomGenerate));
  b.static_field(ENG_NAME(randEnemy));
}

void Spawner::on_create() {
  // The team-mates bought in the shop, in every mode: a purchase key of exactly 1.
  for (int k = 0; k < kPurchasableTeamMates; ++k) {
    if (eng::store().get_int(keys::purchased(keys::kBotKind, k)) != 1) continue;
    // NPCs is filled by the scene and may be short or hold empty references, so a purchase without
    // an object ends in a warning instead of a bad access.
    if (static_cast<size_t>(k) < NPCs.size() && NPCs[static_cast<size_t>(k)])
      NPCs[static_cast<size_t>(k)]->set_active(true);
    else
      eng::log_warning("Spawner: team-mate " + std::to_string(k) + " was bought but NPCs has no object for it");
  }

  // The squad: minimumEnemies + level index members, one per spawn point, in random order.
  DecimalRandomGenerate(static_cast<int32_t>(enemies.size()));
  for (size_t i = 0; i < enemies.size(); ++i) {
    // With minimumEnemies 8 and level index 3, i from 0 to 10 passes and 11 enemies are placed;
    // with only 6 spawn points the loop ends after 6. The sum is taken in 64 bits so that large
    // values cannot overflow.
    if (static_cast<int64_t>(i) >= static_cast<int64_t>(minimumEnemies) + eng::store().get_int(keys::kSelectLevel))
      continue;
    // Relies on the ordering holding an entry for each spawn point, so the draw above must come
    // before this loop.
    randEnemy = randomNumbers[i];
    const bool second_look = engine().random().range(0, 2) == 1;
    place_enemy(second_look ? enemyPref_girl : enemyPref, randEnemy);
  }

  call_later(&Spawner::TeamModeCondition, 0.0f);
  call_repeating(&Spawner::SurvivalModeCondition, 2.0f, 2.0f);
  // Replaces whatever the scene set in audio; the result may be empty, which Go_Go_Go tests before
  // playing.
  audio = object().get<eng::SoundSource>();
}

void Spawner::on_enable() { call_later(&Spawner::Go_Go_Go, 1.0f); }

void Spawner::Go_Go_Go() {
  if (audio && go_Clip && audio->live()) audio->play_once(go_Clip);
}

void Spawner::TeamModeCondition() {
  if (WeaponCaches::game_ModeSelected != kTeamUpMode) return;
  // The squad is already placed by now, so its ordering can be overwritten with one sized for the
  // team-mate points.
  DecimalRandomGenerate(static_cast<int32_t>(teamMemebers.size()));
  for (size_t i = 0; i < teamMemebers.size(); ++i) {
    randEnemy = randomNumbers[i];
    place(teamMemeberPref, teamMemebers, randEnemy);
  }
}

void Spawner::SurvivalModeCondition() {
  if (WeaponCaches::game_ModeSelected != kSurvivalMode) return;
  const arena::SurvivalStep step = arena::survival_step(engine().count_tagged(names::kEnemyTag), minimumEnemies,
                                                        static_cast<int>(randomNumbers.size()));
  // The raise is applied before the slot is tested, so it counts even in a step that places nobody
  // (a negative slot).
  if (step.raise) ++minimumEnemies;
  if (step.place_slot < 0) return;
  // The slot is a position in the ordering, not a spawn point: with randomNumbers 4, 0, 2, slot 0
  // means spawn point 4.
  const int32_t spawn = randomNumbers[static_cast<size_t>(step.place_slot)];
  place_enemy(enemyPref, spawn);
  randEnemy = spawn;
}

void Spawner::DecimalRandomGenerate(int32_t genPos) {
  eng::Random& random = engine().random();
  // The draw is passed in as a function so that the ordering comes from the engine's own random
  // generator.
  randomNumbers = arena::random_ordering(genPos, [&random](int lo, int hi) { return random.range(lo, hi); });
}

void Spawner::place_enemy(const eng::Ref<eng::Object>& prefab, int index) {
  // Enemies fight as hard as the level asks (the level read when the enemy is placed).
  if (eng::Object* enemy = place(prefab, enemies, index))
    arena::apply_enemy_ramp(*enemy, arena::enemy_ramp(static_cast<int>(eng::store().get_int(keys::kSelectLevel))));
}

eng::Object* Spawner::place(const eng::Ref<eng::Object>& prefab, const std::vector<eng::Ref<eng::Object>>& points,
                            int index) {
  // A scene missing a template or a spawn point is a set-up fault: say so and place nobody
  // there, rather than stop the match.
  const eng::Object* point =
      index >= 0 && static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)].get() : nullptr;
  if (!prefab || !point) {
    eng::log_warning("Spawner: nothing placed at spawn point " + std::to_string(index) + ": " +
                     (!prefab ? "no template set" : "no spawn point there"));
    return nullptr;
  }
  // Only the point's position is used: the rotation is the identity (w = 1), so turning a spawn
  // point in the scene does not turn the copy.
  return engine().copy(*prefab, point->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
