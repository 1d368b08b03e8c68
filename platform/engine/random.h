#pragma once
// The one seeded source of uniform random numbers, with the ranges game code relies on:
// integers in [a, b) and floats in [a, b] inclusive of both ends.

#include <cstdint>
#include <string>

#include "platform/engine/twister.h"

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : gen_(seed) {}
  void seed(uint64_t seed) { gen_.seed(seed); }

  // An integer in [a, b); a when b <= a.
  int range(int a, int b);
  // A float in [a, b], both ends included; a when b <= a.
  float range(float a, float b);
  // A float in [0, 1].
  float value() { return range(0.0f, 1.0f); }
  // The generator's whole state as text: two sources with the same text give the same numbers.
  std::string state() const;

 private:
  Twister gen_;
};

}  // namespace eng
