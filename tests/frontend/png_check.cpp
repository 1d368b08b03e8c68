// Checks a picture of the window: `png_check FILE WIDTH HEIGHT` exits 0 when FILE is a PNG of
// exactly WIDTH x HEIGHT pixels that is not blank (it holds more than a few distinct colours),
// else prints what is wrong and exits 1.
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/render/png_image.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: png_check FILE WIDTH HEIGHT\n";
    return 2;
  }
  const std::string file = argv[1];
  const int width = std::stoi(argv[2]), height = std::stoi(argv[3]);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << file << ": no such picture\n";
    return 1;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  eng::DecodedImage image;
  std::string error;
  if (!eng::decode_png(bytes, image, error)) {
    std::cerr << file << ": " << error << "\n";
    return 1;
  }
  if (image.width != width || image.height != height) {
    std::cerr << file << ": " << image.width << "x" << image.height << " pixels, expected " << width << "x" << height
              << "\n";
    return 1;
  }
  constexpr size_t kFewColours = 8;
  std::set<uint32_t> colours;
  for (const eng::Rgba8& p : image.pixels) {
    colours.insert(uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | uint32_t{p.b});
    if (colours.size() > kFewColours) break;
  }
  if (colours.size() <= kFewColours) {
    std::cerr << file << ": blank, only " << colours.size() << " distinct colours\n";
    return 1;
  }
  std::cout << file << ": " << width << "x" << height << ", not blank\n";
  return 0;
}
