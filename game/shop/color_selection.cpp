/*
 * Saves a colour choice and shows it on a row of highlights. The stored number is the sole state:
 * enabling the panel and pressing a colour button both end in SelectedColorEnabled, which reads it
 * back and sets the highlights from it.
 */
#include "game/shop/color_selection.h"

#include "game/common/panels.h"
#include "game/shop/paint_rules.h"
#include "names/progress_keys.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/log.h"
#include "platform/store/store_access.h"
#include "platform/ui/image_widget.h"

namespace game {

ENG_DESCRIBE(ColorSelection_Script, b) {
  b.field(ENG_NAME(gos_color_Selected)).field(ENG_NAME(gos_Menu));
  b.method(ENG_NAME(BtnController)).method(ENG_NAME(BtnBack)).method(ENG_NAME(SelectedColorEnabled));
}

void ColorSelection_Script::on_enable() { SelectedColorEnabled(); }

void ColorSelection_Script::BtnController(const std::string& btnName) {
  const auto number = eng::parse_int_arg(btnName);
  if (!number) {
    eng::log_warning("colour button \"" + btnName + "\" is not a colour number; the colour stays as it was");
    return;
  }
  // Stored before the refresh, because the refresh takes the choice from the store and not from an
  // argument.
  eng::store().set_int(keys::kGetColor, *number);
  SelectedColorEnabled();
}

void ColorSelection_Script::BtnBack() {
  set_shown(gos_Menu, true);
  object().set_active(false);
}

void ColorSelection_Script::SelectedColorEnabled() {
  const int chosen = eng::store().get_int(keys::kGetColor);
  for (size_t i = 0; i < gos_color_Selected.size(); ++i) {
    // An empty reference is skipped but keeps its place, so later highlights still match their
    // buttons: a saved 3 lights index 2.
    if (!gos_color_Selected[i]) continue;
    if (auto* image = gos_color_Selected[i]->get<eng::ImageWidget>())
      image->set_enabled(shop::highlight_lit(chosen, i));
  }
}

}  // namespace game
