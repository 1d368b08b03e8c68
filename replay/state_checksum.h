#pragma once
// The state of a running launch as one 64-bit hash, and as the named parts it is made of, so
// that two runs which should be the same can be compared each second and, when they are not,
// the first object or saved key that differs can be named.
//
// The parts, in a fixed order: every saved key in key order; every process-wide static in name
// order; every object of the scene depth-first in scene order, active or not (its local
// transform, its own active flag, and for each behaviour the enabled flag and every field its
// class's table declares); the random source's state. Nothing depends on addresses or on the
// order of an unordered container.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace app {

struct ChecksumPart {
  std::string name;  // "object Canvas/Coins", "key TotalCoins", "static GuiController.missionComplete", "random"
  uint64_t hash = 0;
};

struct StateChecksum {
  uint64_t total = 0;
  std::vector<ChecksumPart> parts;
};

// The checksum of the engine's objects, its store (when it has one), the statics and the
// random source.
StateChecksum state_checksum(eng::Engine& engine);

// Sixteen lower-case hexadecimal digits.
std::string checksum_hex(uint64_t value);

// The first part that differs between a recorded list and the present one ("" when none):
// the part's name, with "(gone)" or "(new)" when it is in only one of them.
[[nodiscard]] std::string first_difference(const std::vector<ChecksumPart>& recorded,
                                           const std::vector<ChecksumPart>& now);

}  // namespace app
