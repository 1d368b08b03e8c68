/*
 * Turns the bytes of a PNG file into RGBA pixels through stb_image, in two passes: the header
 * gives the size, and only a picture within the limit is then decoded and copied out. On failure
 * out is left as it was and error says why.
 */
#include "platform/render/png_image.h"

#include <climits>
#include <cstring>

// The one place the image decoder's code is compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace eng {

bool decode_png(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string& error, int max_side) {
  // stb_image takes the length as an int, so a longer buffer could not be passed on whole.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = bytes.empty() ? "the file is empty" : "the file is too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
    error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
    return false;
  }
  if (w < 1 || h < 1 || w > max_side || h > max_side) {
    error = std::to_string(w) + " x " + std::to_string(h) + " pixels: larger than " + std::to_string(max_side) +
            " pixels on a side";
    return false;
  }
  // The final 4 asks for four channels whatever the file holds, which the row size below depends
  // on.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  // The file lists the top row first.
  const size_t row_bytes = static_cast<size_t>(w) * 4;
  // Rows are turned over: with h = 3, file row 0 lands in row 2. Each copy needs Rgba8 to be
  // exactly four bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(&out.pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w)],
                data + static_cast<size_t>(y) * row_bytes, row_bytes);
  stbi_image_free(data);
  return true;
}

}  // namespace eng
