#pragma once
// How far apart two colours look, for people with normal colour vision and for the three
// kinds of dichromacy: colours (sRGB, 0..1 a channel) are turned into the colours a protan,
// deutan or tritan viewer sees by Machado, Oliveira and Fernandes' simulation (2009) at full
// severity, applied to linear RGB, and compared by the CIEDE2000 colour difference in CIELAB
// (D65 white). A difference of about 1 is just noticeable; 20 is plainly another colour.

#include <array>

namespace colour_vision {

using Rgb = std::array<double, 3>;  // sRGB, 0..1
using Lab = std::array<double, 3>;  // L*, a*, b*

enum class Vision { normal, protan, deutan, tritan };
inline constexpr std::array<Vision, 4> kVisions{Vision::normal, Vision::protan, Vision::deutan, Vision::tritan};
const char* vision_name(Vision v);

// The colour as a viewer with `vision` sees it, in CIELAB.
Lab seen_as(const Rgb& colour, Vision vision);
// The CIEDE2000 difference between two CIELAB colours (kL = kC = kH = 1).
double ciede2000(const Lab& a, const Lab& b);
// The difference between two colours as a viewer with `vision` sees them.
double difference(const Rgb& a, const Rgb& b, Vision vision);

}  // namespace colour_vision
