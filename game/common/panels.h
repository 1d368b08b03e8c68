#pragma once
// Showing and hiding the panels a screen keeps references to. A panel reference the scene
// left empty (or whose object is gone) is skipped: a screen never fails over a missing panel.

#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace game {

// Sets the panel's own active flag; does nothing when the reference is empty.
inline void set_shown(const eng::Ref<eng::Object>& panel, bool shown) {
  if (panel) panel->set_active(shown);
}

// Whether the panel exists and is active in the hierarchy.
inline bool is_shown(const eng::Ref<eng::Object>& panel) { return panel && panel->active(); }

}  // namespace game
