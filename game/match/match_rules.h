#pragma once
// The pure arithmetic of a match: the clock's text, the time bonus and the mission bonus of
// a won level, and the enemy tally.

#include <string>

namespace game::match {

// The match length, in seconds.
inline constexpr float kMatchSeconds = 480.0f;
// Hit points at or below which the player has lost.
inline constexpr float kDefeatHitPoints = 2.0f;
// Below this many seconds left the clock turns red.
inline constexpr float kRedClockSeconds = 10.0f;

// "0" + minutes + ":" + two-digit seconds of the time left, truncated toward zero:
// 480 s reads "08:00", 69.7 s reads "01:09".
std::string clock_text(float seconds_left);

// Seconds left, truncated, divided by 10: 480 -> 48, 237.9 -> 23, 9.9 -> 0.
int time_bonus(float seconds_left);

// The mission bonus of the zero-based level index L: 20 for L 0 and 1, then 10 per level up
// to 100 for L 9, 150 for L 10 to 15, 0 for anything else.
int mission_bonus(int level_index);

// Whether the time bonus is paid in coins as well as shown (levels 1 to 6 only).
bool time_bonus_paid(int level_index);

// "TotalEnemies/eliminated", e.g. "12/5".
std::string enemy_tally(int total_enemies, int alive);

// Why a match was lost, as the game-over panel says it under its title.
inline constexpr const char* kReasonHealthGone = "Your health ran out: enemy paint hit you too often.";
inline constexpr const char* kReasonTimeUp = "Time is up: enemies were still standing when the clock ran out.";
inline constexpr const char* kReasonBlast = "A blast took your health: a bomb or grenade went off beside you.";
// The clock running out takes the hit points with it, so it names the defeat whatever hit the
// player last; else the kind of the blow that took the last health.
const char* defeat_reason(bool clock_ran_out, bool last_blow_was_blast);

}  // namespace game::match
