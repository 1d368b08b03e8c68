/*
 * Every draw advances the one generator, so call order shapes later results; empty ranges return a
 * without drawing.
 */
#include "platform/engine/random.h"

#include <sstream>

namespace eng {

std::string Random::state() const {
  std::ostringstream out;
  out << gen_;
  return out.str();
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // The distribution includes both ends, hence b - 1: range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int64_t> d(a, static_cast<int64_t>(b) - 1);
  return static_cast<int>(d(gen_));
}

float Random::range(float a, float b) {
  // Written negated so that a NaN bound also returns a.
  if (!(b > a)) return a;
  // 2^24 + 1 evenly spaced values from a to b, both ends reachable.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  const double t = static_cast<double>(d(gen_)) / kSteps;
  const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return v > b ? b : (v < a ? a : v);
}

}  // namespace eng
