// Compares two pictures of the window: `png_compare A B TOLERANCE SHARE` exits 0 when A and B
// are PNGs of the same size and at least SHARE (0 to 1) of their pixels differ by at most
// TOLERANCE in each of red, green and blue; else it exits 1. Either way it prints how far
// apart they are, and where the pixels beyond the tolerance lie.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/png_image.h"

namespace {

bool read_png(const std::string& file, eng::DecodedImage& image) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << file << ": no such picture\n";
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!eng::decode_png(bytes, image, error)) {
    std::cerr << file << ": " << error << "\n";
    return false;
  }
  return true;
}

int channel_gap(const eng::Rgba8& a, const eng::Rgba8& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: png_compare A B TOLERANCE SHARE\n";
    return 2;
  }
  // A share of 0 or a negative tolerance would let any two pictures pass.
  char* end = nullptr;
  const long tolerance = std::strtol(argv[3], &end, 10);
  const bool tolerance_ok = *argv[3] && !*end && tolerance >= 0 && tolerance < 255;
  const double share = std::strtod(argv[4], &end);
  if (!tolerance_ok || !*argv[4] || *end || !(share > 0 && share <= 1)) {
    std::cerr << "png_compare: TOLERANCE is 0 to 254, SHARE above 0 and at most 1\n";
    return 2;
  }
  eng::DecodedImage a, b;
  if (!read_png(argv[1], a) || !read_png(argv[2], b)) return 1;
  if (a.width != b.width || a.height != b.height) {
    std::cerr << argv[1] << " is " << a.width << "x" << a.height << " pixels, " << argv[2] << " " << b.width << "x"
              << b.height << "\n";
    return 1;
  }
  size_t close = 0, equal = 0;
  int widest = 0;
  int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;  // the box of the pixels beyond the tolerance
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const int gap = channel_gap(a.pixels[i], b.pixels[i]);
    widest = std::max(widest, gap);
    if (gap == 0) ++equal;
    if (gap <= tolerance) {
      ++close;
      continue;
    }
    const size_t width = static_cast<size_t>(a.width);
    const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  const double total = static_cast<double>(std::max<size_t>(a.pixels.size(), 1));
  const double close_share = static_cast<double>(close) / total;
  std::cout << argv[1] << " and " << argv[2] << ": " << 100.0 * static_cast<double>(equal) / total
            << "% of pixels equal, " << 100.0 * close_share << "% within " << tolerance << " a channel (at least "
            << 100.0 * share << "% wanted), widest gap " << widest;
  // Rows counted from the top, as picture viewers do.
  if (x1 >= 0)
    std::cout << "; beyond it from (" << x0 << ", " << a.height - 1 - y1 << ") to (" << x1 << ", " << a.height - 1 - y0
              << ")";
  std::cout << "\n";
  return close_share >= share ? 0 : 1;
}
