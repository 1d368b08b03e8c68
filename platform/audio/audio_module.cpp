#include "platform/audio/audio_module.h"

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/audio/captions.h"
#include "platform/audio/sound_assets.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"

namespace eng {

void register_audio_module() {
  register_class<SoundSource>();
  // A clip never changes once decoded: every launch of the process plays the same one.
  AssetLibrary::add_kind(
      SoundClip::kAssetKind,
      [](std::string_view name, std::string& error) {
        return std::static_pointer_cast<void>(load_sound_clip(name, error));
      },
      AssetLibrary::Reuse::whole_process);
}

void install_audio(Engine& engine) {
  engine.install_system<AudioSystem>();
  if (!engine.service<Captions>()) engine.set_service(std::make_shared<Captions>());
}

}  // namespace eng
