#pragma once
// Turning a generator's raw bits into numbers in a range, written out here rather than left to
// the standard library's distributions: those are free to choose their own algorithm, and
// GCC's, clang's and emscripten's libraries do choose differently, so one seed would play
// another game on another build. These are the algorithms GCC's library (libstdc++ 12) uses
// for the same calls, so seeded outcomes stay what they were in the native builds.
// The engines' numbers (std::mt19937, std::mt19937_64, eng::Twister) are the same everywhere:
// the standard fixes their every output (though not the text of their state; see twister.h).

#include <cmath>
#include <cstdint>
#include <string_view>

namespace eng::random_bits {

// The full 128-bit product of two 64-bit numbers, as its high and low halves.
struct Wide {
  uint64_t high;
  uint64_t low;
};
constexpr Wide multiply_wide(uint64_t a, uint64_t b) {
  const uint64_t a_low = a & 0xffffffffu, a_high = a >> 32, b_low = b & 0xffffffffu, b_high = b >> 32;
  const uint64_t low_low = a_low * b_low, low_high = a_low * b_high, high_low = a_high * b_low;
  const uint64_t middle = (low_low >> 32) + (low_high & 0xffffffffu) + (high_low & 0xffffffffu);
  return {a_high * b_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xffffffffu)};
}

// An integer in [0, n), n > 0, from a generator of 64-bit draws (std::mt19937_64): the high half
// of draw × n, drawn again while the low half falls in the few values that would make some
// results likelier than others (Lemire's method).
template <class Generator64>
uint64_t below(Generator64& gen, uint64_t n) {
  Wide product = multiply_wide(static_cast<uint64_t>(gen()), n);
  if (product.low < n) {
    const uint64_t threshold = (0 - n) % n;
    while (product.low < threshold) product = multiply_wide(static_cast<uint64_t>(gen()), n);
  }
  return product.high;
}

// A double in [lo, hi) from a generator of 32-bit draws (std::mt19937): two draws make a
// fraction of 2^64, rounded to a double and kept below 1.
template <class Generator32>
double between(Generator32& gen, double lo, double hi) {
  double sum = static_cast<double>(static_cast<uint32_t>(gen()));
  sum += static_cast<double>(static_cast<uint32_t>(gen())) * 4294967296.0;
  double unit = sum / 18446744073709551616.0;
  if (unit >= 1.0) unit = std::nextafter(1.0, 0.0);
  return unit * (hi - lo) + lo;
}

// A 64-bit hash of a text that is the same on every build (std::hash is not: its value depends
// on the library and on the width of size_t). It is the hash GCC's library gives std::string on
// 64-bit machines (MurmurHash2, 64-bit variant, seed 0xc70f6907), so what was seeded from
// std::hash there keeps its numbers.
constexpr uint64_t stable_text_hash(std::string_view text) {
  constexpr uint64_t mul = (uint64_t{0xc6a4a793u} << 32) + 0x5bd1e995u;
  auto shift_mix = [](uint64_t v) { return v ^ (v >> 47); };
  auto load = [&](size_t at, size_t count) {  // little-endian, as the machine reads it
    uint64_t v = 0;
    for (size_t i = count; i-- > 0;) v = (v << 8) + static_cast<unsigned char>(text[at + i]);
    return v;
  };
  const size_t length = text.size();
  const size_t aligned = length & ~size_t{7};
  uint64_t hash = 0xc70f6907u ^ (static_cast<uint64_t>(length) * mul);
  for (size_t at = 0; at < aligned; at += 8) {
    hash ^= shift_mix(load(at, 8) * mul) * mul;
    hash *= mul;
  }
  if ((length & 7) != 0) {
    hash ^= load(aligned, length & 7);
    hash *= mul;
  }
  hash = shift_mix(hash) * mul;
  return shift_mix(hash);
}

}  // namespace eng::random_bits
