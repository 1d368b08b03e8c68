#pragma once
// PNG decoding for texture files (stb_image underneath): bytes in, RGBA8 pixels out, row by
// row from the bottom row, the order textures keep.

#include <string>
#include <vector>

#include "platform/render/color.h"

namespace eng {

// The largest picture side decode_png reads unless told otherwise.
constexpr int kMaxImageSide = 8192;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;  // width × height, bottom row first
};

// Decodes a PNG file's bytes. Returns false and fills `error` for anything that is not a
// readable PNG, and - read from its header, before any pixel is decoded - for a picture wider
// or taller than `max_side` pixels (a small file can claim a picture of gigabytes).
[[nodiscard]] bool decode_png(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string& error,
                              int max_side = kMaxImageSide);

}  // namespace eng
