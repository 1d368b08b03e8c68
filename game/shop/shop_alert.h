#pragma once
// The shop's message pop-up, the scene object "shopWatchVideo": never deactivated, open
// exactly while its local scale equals the open scale (approximately, as positions compare),
// closed by scale 0. The shop and the main menu's rewarded videos open and close it.

#include <glm/glm.hpp>

#include "names/scene_names.h"

namespace eng {
class Object;
}

namespace game::shop {

inline constexpr const char* kAlertObjectName = names::kShopAlert;
inline constexpr glm::vec3 kAlertOpenScale{0.7470846f, 0.7288626f, 0.0f};
inline constexpr glm::vec3 kAlertClosedScale{0.0f, 0.0f, 0.0f};

// Whether a local scale is the open scale.
bool alert_scale_is_open(glm::vec3 local_scale);

// The pop-up object of the current scene (active objects only), or nullptr.
eng::Object* find_alert();

// Closes the pop-up when it is open at the open scale; a pop-up scaled any other way, or
// none in the scene, is left alone. Returns whether it was closed.
bool close_alert_if_open();

}  // namespace game::shop
