#pragma once
// The match subsystem's classes and statics.

namespace game {

void register_match_module();

}  // namespace game
