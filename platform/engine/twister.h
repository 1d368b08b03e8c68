#pragma once
// The 64-bit Mersenne Twister (the numbers of std::mt19937_64, which the standard fixes), kept
// here so that its state can be written as text the same way on every build: the standard
// libraries each write the state in their own layout, and the state checksum of a recording
// hashes that text. The layout is the one GCC's library writes (the 312 words, then the
// position), so the text of a native build is what it was.

#include <array>
#include <cstdint>
#include <string>

namespace eng {

class Twister {
 public:
  using result_type = uint64_t;
  static constexpr size_t kWords = 312;

  explicit Twister(uint64_t seed = 5489u) { this->seed(seed); }
  void seed(uint64_t value) {
    words_[0] = value;
    for (size_t i = 1; i < kWords; ++i) words_[i] = 6364136223846793005u * (words_[i - 1] ^ (words_[i - 1] >> 62)) + i;
    next_ = kWords;
  }
  uint64_t operator()() {
    if (next_ >= kWords) refill();
    uint64_t z = words_[next_++];
    z ^= (z >> 29) & 0x5555555555555555u;
    z ^= (z << 17) & 0x71d67fffeda60000u;
    z ^= (z << 37) & 0xfff7eee000000000u;
    return z ^ (z >> 43);
  }
  static constexpr uint64_t min() { return 0; }
  static constexpr uint64_t max() { return ~uint64_t{0}; }

  // The words and the position, separated by spaces.
  std::string state() const {
    std::string text;
    text.reserve(kWords * 21);
    for (uint64_t w : words_) text.append(std::to_string(w)).push_back(' ');
    text.append(std::to_string(next_));
    return text;
  }

 private:
  void refill() {
    constexpr size_t kMiddle = 156;
    constexpr uint64_t kUpper = ~uint64_t{0} << 31, kLower = ~kUpper, kMatrix = 0xb5026f5aa96619e9u;
    auto twist = [&](size_t k, size_t next, size_t far) {
      const uint64_t y = (words_[k] & kUpper) | (words_[next] & kLower);
      words_[k] = words_[far] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
    };
    for (size_t k = 0; k < kWords - kMiddle; ++k) twist(k, k + 1, k + kMiddle);
    for (size_t k = kWords - kMiddle; k < kWords - 1; ++k) twist(k, k + 1, k + kMiddle - kWords);
    twist(kWords - 1, 0, kMiddle - 1);
    next_ = 0;
  }

  std::array<uint64_t, kWords> words_{};
  size_t next_ = kWords;
};

}  // namespace eng
