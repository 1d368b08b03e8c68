#pragma once
// PNG decoding for texture files (stb_image underneath): bytes in, RGBA8 pixels out, row by
// row from the bottom row, the order textures keep.

#include <string>
#include <vector>

#include "platform/render/color.h"

namespace eng {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;  // width × height, bottom row first
};

// Decodes a PNG file's bytes. Returns false and fills `error` for anything that is not a
// readable PNG.
bool decode_png(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string& error);

}  // namespace eng
