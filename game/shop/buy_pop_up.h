#pragma once
// The confirmation pop-up of an arena purchase: "Yes" unlocks the arena on show and charges
// the price the arena screen's test compared with the balance; "No" closes it with nothing
// written.

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace game {

class buyPopUP : public eng::Behaviour {
  ENG_CLASS(buyPopUP, eng::Behaviour)

 public:
  // The price of the purchase being confirmed, in coins (reset at each launch).
  static int32_t BIKECost;

  eng::Ref<eng::Object> dogSelection;      // the arena screen's panel
  eng::Ref<eng::TextWidget> dogPriceText;  // left to the scene

  // "Yes" or "No"; any other name does nothing.
  void BtnController(const std::string& btnName);
};

}  // namespace game
