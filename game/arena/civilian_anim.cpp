/*
 * Drives a bystander's idle clip, its one turn towards the player and its talking, which timed
 * calls switch on and off through set_talking.
 */
#include "game/arena/civilian_anim.h"

#include "game/match/gui_controller.h"
#include "names/scene_names.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"

namespace game {

ENG_DESCRIBE(civilianAnim, b) { b.method(ENG_NAME(AudioOn)).method(ENG_NAME(AudioOff)); }

void civilianAnim::on_start() {
  // An unknown clip is logged by play(); the civilian then stands unanimated.
  if (auto* clips = object().get<eng::ClipPlayer>()) static_cast<void>(clips->play("idle"));
  if (eng::Object* player = engine().find_tagged(names::kPlayerTag))
    transform().look_at(player->transform().position());
  // The first call comes at 4 seconds and then every 10, so talk runs from 4 to 9, 14 to 19 and so
  // on.
  call_repeating(&civilianAnim::AudioOn, 4.0f, 10.0f);
}

void civilianAnim::on_frame() {
  // Checked every frame because the timed AudioOn may fire during a panel; once silenced, talk
  // resumes only at the next AudioOn.
  if (GuiController::gameOver || GuiController::pause || GuiController::missionComplete) set_talking(false);
}

void civilianAnim::AudioOn() {
  set_talking(true);
  call_later(&civilianAnim::AudioOff, 5.0f);
}

void civilianAnim::AudioOff() { set_talking(false); }

void civilianAnim::set_talking(bool on) {
  if (auto* talk = object().get<eng::SoundSource>()) talk->set_enabled(on);
}

}  // namespace game
