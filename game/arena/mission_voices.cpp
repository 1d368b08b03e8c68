/*
 * Start reads the saved level index once and books at most one delayed call: after 1 second on
 * index 0, after 3 seconds on 6 and 7, and none on other values. The booked method then acts on
 * the objects set in the scene and passes over a reference that is empty.
 */
#include "game/arena/mission_voices.h"

#include "names/progress_keys.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/object.h"
#include "platform/store/store_access.h"

namespace game {

namespace {
// The officer's clip on level index 0.
constexpr const char* kPoliceWalk = "Walk with carbine aimed";
}  // namespace

ENG_DESCRIBE(MissionVoices, b) {
  b.field(ENG_NAME(l1_Audio))
      .field(ENG_NAME(censor))
      .field(ENG_NAME(fire07))
      .field(ENG_NAME(fire08))
      .field(ENG_NAME(policeLevel01));
  b.method(ENG_NAME(LevelOne)).method(ENG_NAME(LevelSeven)).method(ENG_NAME(LevelEight));
}

void MissionVoices::on_start() {
  switch (eng::store().get_int(keys::kSelectLevel)) {
    case 0:
      call_later(&MissionVoices::LevelOne, 1.0f);
      break;
    // The saved index is one below the number in the method's name, so 6 leads to LevelSeven.
    case 6:
      call_later(&MissionVoices::LevelSeven, 3.0f);
      break;
    case 7:
      call_later(&MissionVoices::LevelEight, 3.0f);
      break;
    default:
      break;
  }
}

void MissionVoices::LevelOne() {
  // The voice needs a live sound source on this same object; without one only the line is dropped,
  // and the notice and the officer still follow.
  auto* voice = object().get<eng::SoundSource>();
  if (voice && l1_Audio && voice->live()) voice->play_once(l1_Audio);
  if (censor) censor->set_active(true);
  if (policeLevel01)
    // An unknown clip is logged by play().
    if (auto* clips = policeLevel01->get<eng::ClipPlayer>()) static_cast<void>(clips->play(kPoliceWalk));
}

void MissionVoices::LevelSeven() {
  if (fire07) fire07->set_active(false);
}

void MissionVoices::LevelEight() {
  if (fire08) fire08->set_active(false);
}

}  // namespace game
