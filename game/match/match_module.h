#pragma once
// The match subsystem's classes (their tables hold the match-wide statics).

namespace game {

void register_match_module();

}  // namespace game
