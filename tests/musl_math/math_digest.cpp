// Prints, for every elementary function the game takes from platform/musl_math, a digest of
// its results' bits over a fixed set of arguments: the native and the WebAssembly builds print
// the same lines when both compute with the same implementation (tests/web compares them).
//   math_digest [COUNT]   COUNT arguments a function (100000 by default)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// splitmix64: the same argument bits everywhere, with no library's generator involved.
struct Bits {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi), from the top 53 bits.
  double in(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1p-53); }
  // Any finite or infinite double, NaNs included: the whole bit space.
  double any() {
    const std::uint64_t b = next();
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
  }
  float any_float() {
    const auto b = static_cast<std::uint32_t>(next() >> 32);
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
  }
};

// FNV-1a over the results' bits. Every NaN counts as one value: which NaN an invalid
// operation gives is the processor's choice (x86 sets the sign bit, WebAssembly does not).
struct Digest {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  void add(std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (bits >> (8 * i)) & 0xFF;
      hash *= 0x100000001B3ull;
    }
  }
  void add(double d) {
    std::uint64_t b = 0x7FF8000000000000ull;
    if (!std::isnan(d)) std::memcpy(&b, &d, sizeof b);
    add(b);
  }
  void add(float f) {
    std::uint32_t b = 0x7FC00000u;
    if (!std::isnan(f)) std::memcpy(&b, &f, sizeof b);
    add(static_cast<std::uint64_t>(b));
  }
};

// Each function's arguments start from its name.
Bits bits_for(const char* name) {
  Digest seed;
  for (const char* c = name; *c != 0; ++c) seed.add(static_cast<std::uint64_t>(static_cast<unsigned char>(*c)));
  return Bits{seed.hash};
}

void print(const char* name, long count, const Digest& digest) {
  std::printf("%-8s %ld %016llx\n", name, count, static_cast<unsigned long long>(digest.hash));
}

// An argument for a function: three in four from the range the game uses, one in four from
// the whole bit space, to reach the far paths (huge angles, subnormals, overflow).
template <typename T>
T argument(Bits& bits, double lo, double hi) {
  if (bits.next() % 4 == 0) {
    if constexpr (sizeof(T) == sizeof(float))
      return bits.any_float();
    else
      return bits.any();
  }
  return static_cast<T>(bits.in(lo, hi));
}

template <typename T, typename F>
void unary(const char* name, long count, double lo, double hi, F f) {
  Bits bits = bits_for(name);
  Digest digest;
  for (long i = 0; i < count; ++i) digest.add(f(argument<T>(bits, lo, hi)));
  print(name, count, digest);
}

template <typename T, typename F>
void binary(const char* name, long count, double lo1, double hi1, double lo2, double hi2, F f) {
  Bits bits = bits_for(name);
  Digest digest;
  for (long i = 0; i < count; ++i) {
    const T a = argument<T>(bits, lo1, hi1);
    const T b = argument<T>(bits, lo2, hi2);
    digest.add(f(a, b));
  }
  print(name, count, digest);
}

template <typename T>
void sine_and_cosine(const char* name, long count) {
  Bits bits = bits_for(name);
  Digest digest;
  for (long i = 0; i < count; ++i) {
    const T x = argument<T>(bits, -1000.0, 1000.0);
    // Written as two calls of one argument: the compiler may fold them into one sincos call.
    digest.add(std::sin(x));
    digest.add(std::cos(x));
  }
  print(name, count, digest);
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  if (count <= 0) {
    std::fprintf(stderr, "math_digest: COUNT must be a positive number\n");
    return 2;
  }
  unary<double>("sin", count, -10.0, 10.0, [](double x) { return std::sin(x); });
  unary<double>("cos", count, -10.0, 10.0, [](double x) { return std::cos(x); });
  unary<double>("tan", count, -10.0, 10.0, [](double x) { return std::tan(x); });
  sine_and_cosine<double>("sincos", count);
  unary<double>("asin", count, -1.0, 1.0, [](double x) { return std::asin(x); });
  unary<double>("acos", count, -1.0, 1.0, [](double x) { return std::acos(x); });
  unary<double>("atan", count, -100.0, 100.0, [](double x) { return std::atan(x); });
  binary<double>("atan2", count, -10.0, 10.0, -10.0, 10.0, [](double y, double x) { return std::atan2(y, x); });
  unary<double>("exp", count, -40.0, 40.0, [](double x) { return std::exp(x); });
  unary<double>("log", count, 0.0, 1000.0, [](double x) { return std::log(x); });
  binary<double>("pow", count, 0.0, 10.0, -10.0, 10.0, [](double x, double y) { return std::pow(x, y); });
  binary<double>("hypot", count, -1000.0, 1000.0, -1000.0, 1000.0, [](double x, double y) { return std::hypot(x, y); });
  unary<float>("sinf", count, -10.0, 10.0, [](float x) { return std::sin(x); });
  unary<float>("cosf", count, -10.0, 10.0, [](float x) { return std::cos(x); });
  unary<float>("tanf", count, -10.0, 10.0, [](float x) { return std::tan(x); });
  sine_and_cosine<float>("sincosf", count);
  unary<float>("asinf", count, -1.0, 1.0, [](float x) { return std::asin(x); });
  unary<float>("acosf", count, -1.0, 1.0, [](float x) { return std::acos(x); });
  unary<float>("atanf", count, -100.0, 100.0, [](float x) { return std::atan(x); });
  binary<float>("atan2f", count, -10.0, 10.0, -10.0, 10.0, [](float y, float x) { return std::atan2(y, x); });
  unary<float>("expf", count, -40.0, 40.0, [](float x) { return std::exp(x); });
  unary<float>("logf", count, 0.0, 1000.0, [](float x) { return std::log(x); });
  binary<float>("powf", count, 0.0, 10.0, -10.0, 10.0, [](float x, float y) { return std::pow(x, y); });
  binary<float>("hypotf", count, -1000.0, 1000.0, -1000.0, 1000.0, [](float x, float y) { return std::hypot(x, y); });
  return 0;
}
