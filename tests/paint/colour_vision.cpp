/*
 * Measures how different two sRGB colours look to a given viewer. A call to difference sends both
 * colours through seen_as, which clamps and linearises the channels, applies the matrix of the
 * chosen deficiency and converts to CIELAB; ciede2000 then reduces the two results to one number.
 * The matrices work on linear light, so they must come after to_linear and before lab_of_linear.
 * No state is kept between calls.
 */
#include "colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colour_vision {

namespace {

using Matrix = std::array<Rgb, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency" (2009), severity 1.0, on linear RGB.
constexpr Matrix kProtan{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// As in the other two matrices, each row sums to 1 within rounding, so greys and white pass
// through unchanged; an edited coefficient has to keep that.
constexpr Matrix kDeutan{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritan{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// The sRGB decoding curve: a straight line near black, a power above it. A channel of 0.5 becomes
// about 0.214.
double to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Rgb apply(const Matrix& m, const Rgb& v) {
  Rgb out{};
  // Negative weights and weights above 1 can push a channel out of range: pure blue through
  // kProtan gives red -0.205, raised to 0, and pure red through kTritan gives 1.256, cut to 1.
  for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
  return out;
}

Lab lab_of_linear(const Rgb& rgb) {
  // Each row sums to the white point divided out below (0.95047, 1, 1.08883), so white lands on L*
  // 100 with a* and b* 0.
  const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  const auto f = [](double t) {
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    // The two branches meet at t = e, where both give 6/29. For black the line gives 16/116, which
    // makes L* exactly 0 instead of negative.
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
  };
  const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

const char* vision_name(Vision v) {
  switch (v) {
    case Vision::normal:
      return "normal vision";
    case Vision::protan:
      return "protanopia";
    case Vision::deutan:
      return "deuteranopia";
    case Vision::tritan:
      return "tritanopia";
  }
  return "?";
}

Lab seen_as(const Rgb& colour, Vision vision) {
  Rgb linear{};
  for (int i = 0; i < 3; ++i) linear[i] = to_linear(std::clamp(colour[i], 0.0, 1.0));
  switch (vision) {
    case Vision::normal:
      break;
    case Vision::protan:
      linear = apply(kProtan, linear);
      break;
    case Vision::deutan:
      linear = apply(kDeutan, linear);
      break;
    case Vision::tritan:
      linear = apply(kTritan, linear);
      break;
  }
  return lab_of_linear(linear);
}

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes,
// Supplementary Test Data, and Mathematical Observations" (2005), step by step.
double ciede2000(const Lab& p, const Lab& q) {
  const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
  const double c_mean7 = std::pow((c1 + c2) / 2.0, 7.0);
  const double g = 0.5 * (1.0 - std::sqrt(c_mean7 / (c_mean7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * p[1], a2 = (1.0 + g) * q[1];
  const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
  const auto hue = [](double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
  const bool grey = c1p * c2p == 0.0;

  const double dl = q[0] - p[0], dc = c2p - c1p;
  double dh = 0.0;
  if (!grey) {
    dh = h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 degrees the raw -340 becomes 20.
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dhh = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));

  const double l_mean = (p[0] + q[0]) / 2.0, c_mean = (c1p + c2p) / 2.0;
  // With a grey on either side the sum stays as it is: the grey's hue is 0, so the result is the
  // other colour's hue. Otherwise it is averaged across the shorter arc, so 350 and 10 give 0, not
  // 180.
  double h_mean = h1 + h2;
  if (!grey) {
    if (std::abs(h1 - h2) <= 180.0)
      h_mean = (h1 + h2) / 2.0;
    else
      h_mean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(radians(h_mean - 30.0)) + 0.24 * std::cos(radians(2.0 * h_mean)) +
                   0.32 * std::cos(radians(3.0 * h_mean + 6.0)) - 0.20 * std::cos(radians(4.0 * h_mean - 63.0));
  const double d_theta = 30.0 * std::exp(-std::pow((h_mean - 275.0) / 25.0, 2.0));
  const double c_mean_7 = std::pow(c_mean, 7.0);
  const double rc = 2.0 * std::sqrt(c_mean_7 / (c_mean_7 + std::pow(25.0, 7.0)));
  const double sl = 1.0 + 0.015 * std::pow(l_mean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(l_mean - 50.0, 2.0));
  const double sc = 1.0 + 0.045 * c_mean;
  const double sh = 1.0 + 0.015 * c_mean * t;
  const double rt = -std::sin(radians(2.0 * d_theta)) * rc;
  const double tl = dl / sl, tc = dc / sc, th = dhh / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double difference(const Rgb& a, const Rgb& b, Vision vision) {
  return ciede2000(seen_as(a, vision), seen_as(b, vision));
}

}  // namespace colour_vision
