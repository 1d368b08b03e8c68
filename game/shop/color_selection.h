#pragma once
// The paint colour panel of the menu: each colour button saves its colour number in
// "GetColor" and lights the matching highlight; the back button returns to the panel it was
// reached from.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace game {

class ColorSelection_Script : public eng::Behaviour {
  ENG_CLASS(ColorSelection_Script, eng::Behaviour)

 public:
  // One highlight per colour button, in button order; each carries an image widget.
  std::vector<eng::Ref<eng::Object>> gos_color_Selected;
  // The panel the back button returns to.
  eng::Ref<eng::Object> gos_Menu;

  void on_enable() override;

  // A colour button, with its colour number as decimal text ("1" for the first). Text that is
  // not a whole number changes nothing (one warning line).
  void BtnController(const std::string& btnName);
  void BtnBack();
  // Lights highlight i exactly when "GetColor" reads i + 1.
  void SelectedColorEnabled();
};

}  // namespace game
