#include "paint/fire_press.h"

namespace game::paint {

// The shooter kit's input state is not part of this build yet: until it is, no fire press
// reaches the painter.
bool fire_pressed_this_frame(const eng::Object&) { return false; }

}  // namespace game::paint
