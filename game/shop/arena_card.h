#pragma once
// The card of one arena on the arena selection screen (beside its model, one card per arena):
// whenever it is on show, every frame, its title is the arena's name and its note what the
// player must do for it - "Free", "Owned" once bought or unlocked by a video, else the price -
// and the shared "Free unlock" offer is shown only while the arena is still locked. It reads
// the purchase key each time, so a purchase or an unlocking video shows at once.

#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace game {

class ArenaCard : public eng::Behaviour {
  ENG_CLASS(ArenaCard, eng::Behaviour)

 public:
  int32_t arena = 0;                  // the arena index the card stands for
  eng::Ref<eng::TextWidget> title;    // the arena's name
  eng::Ref<eng::TextWidget> note;     // "Free", "Owned" or the price
  eng::Ref<eng::Object> unlockOffer;  // the video offer that unlocks a locked arena

  void on_enable() override { on_frame(); }
  void on_frame() override;
};

}  // namespace game
