#pragma once
// What the bomb's progress read-out in the world shows (BombProgress): how far the defusal
// has come, how long the countdown has left, and which bomb of the field it follows. The
// counters are MineDefuse's, counted in zone notifications: one a physics step while the
// player alone stands in the zone.

#include <string>

namespace game::bomb_progress {

// The defusal's progress, 0..1, with `full` (400 on the arenas' bombs) as nothing done yet.
float defused_fraction(float defuse_counter, float full);

// Seconds left on the countdown at one notification every `step` seconds; never negative.
float seconds_left(float explode_counter, float step);

// The countdown as the read-out writes it: whole seconds rounded up, then " s" ("12 s";
// "0 s" once it has run out).
std::string countdown_text(float seconds);

// Whether a bomb's read-out shows: its countdown has begun (a counter below its full value)
// or the player stands within `reach` of it.
bool shows(float defuse_counter, float defuse_full, float explode_counter, float explode_full, float distance,
           float reach);

}  // namespace game::bomb_progress
