/*
 * Places a level's civilians once, at start, by joining the spot and template choices of
 * arena_rules to the scene's own lists. It shares Spawner::randEnemy with the squad spawner,
 * reading it and writing back the held value, so the index it should follow has to be set before
 * this on_start runs.
 */
#include "game/arena/civilian_spawner.h"

#include "game/arena/arena_rules.h"
#include "game/arena/spawner.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"

namespace game {

ENG_DESCRIBE(civilianSpawner, b) {
  b.field(ENG_NAME(civPosition))
      .field(ENG_NAME(civilian))
      .makes_copies()
      .field(ENG_NAME(distCivilians))
      .field(ENG_NAME(civDistance))
      .field(ENG_NAME(randCivPos1))
      .field(ENG_NAME(randCivPos2))
      .field(ENG_NAME(randCivPos3))
      .field(ENG_NAME(randCivPos4));
}

void civilianSpawner::on_start() {
  // Holding the base to 19 keeps the last of the four indices at 22, which is why 23 spots are
  // enough.
  const int r = arena::civilian_base(Spawner::randEnemy);
  Spawner::randEnemy = r;
  randCivPos1 = r;
  randCivPos2 = r + 1;
  randCivPos3 = r + 2;
  randCivPos4 = r + 3;
  const int32_t spots[4] = {randCivPos1, randCivPos2, randCivPos3, randCivPos4};

  for (const arena::CivilianPlace& p : arena::civilians_for_level(eng::store().get_int(keys::kSelectLevel))) {
    // Spots are numbered from 1, so with r = 19 spot 4 is spots[3], index 22.
    const int32_t index = spots[p.spot - 1];
    // The sign is tested before the cast, since a negative index would turn into a huge size_t;
    // civilian_base passes negative values through.
    const eng::Object* spot = index >= 0 && static_cast<size_t>(index) < civPosition.size()
                                  ? civPosition[static_cast<size_t>(index)].get()
                                  : nullptr;
    const eng::Object* prefab = static_cast<size_t>(p.template_index) < civilian.size()
                                    ? civilian[static_cast<size_t>(p.template_index)].get()
                                    : nullptr;
    // A scene with too few spots or a missing template places nobody there and says so.
    if (!spot || !prefab) {
      eng::log_warning(
          "civilianSpawner: no civilian at spot " + std::to_string(index) + ": " +
          (!spot ? "civPosition has no spot there" : "no civilian template " + std::to_string(p.template_index)));
      continue;
    }
    engine().copy(*prefab, spot->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace game
