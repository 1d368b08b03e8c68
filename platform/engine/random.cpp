/*
 * Maps the generator's draws onto integer and float ranges; an empty range returns a without using
 * up a draw.
 */
#include "platform/engine/random.h"

#include "platform/engine/random_bits.h"

namespace eng {

std::string Random::state() const { return gen_.state(); }

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widened first because b - a can overflow an int: -2000000000 to 2000000000 spans 4000000000.
  const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(random_bits::below(gen_, count)));
}

float Random::range(float a, float b) {
  // Written as a negation so that a NaN bound also returns a.
  if (!(b > a)) return a;
  // 2^24 + 1 evenly spaced values from a to b, both ends reachable.
  constexpr uint32_t kSteps = 1u << 24;
  const double t = static_cast<double>(random_bits::below(gen_, kSteps + 1)) / kSteps;
  const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return v > b ? b : (v < a ? a : v);
}

}  // namespace eng
