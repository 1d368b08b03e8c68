#pragma once
// The opening of particular levels, a moment after an arena starts: on level index 0 a voice
// line, a notice shown and a police officer who starts walking with his carbine aimed; on 6
// and 7 a fire put out.

#include <memory>

#include "platform/audio/sound_clip.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class MissionVoices : public eng::Behaviour {
  ENG_CLASS(MissionVoices, eng::Behaviour)

 public:
  // Set on the scene object.
  std::shared_ptr<eng::SoundClip> l1_Audio;  // voice line of level index 0
  eng::Ref<eng::Object> censor;              // shown on level index 0
  eng::Ref<eng::Object> fire07;              // put out on level index 6
  eng::Ref<eng::Object> fire08;              // put out on level index 7
  eng::Ref<eng::Object> policeLevel01;       // walks on level index 0

  void on_start() override;

  void LevelOne();
  void LevelSeven();
  void LevelEight();
};

}  // namespace game
