/*
 * Reads the back buffer into memory, turns the rows over, makes them opaque and writes a PNG,
 * creating the folder first if the path names one. The window's framebuffer must be bound for
 * reading and not yet swapped.
 */
#include "frontend/screenshot.h"

#include <cstring>
#include <filesystem>

#include <stb/stb_image_write.h>

#include "frontend/gl_api.h"

namespace frontend {

std::vector<unsigned char> image_rows(const std::vector<unsigned char>& bottom_first, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> out(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + row * static_cast<size_t>(y),
                bottom_first.data() + row * static_cast<size_t>(height - 1 - y), row);
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

bool save_screenshot(const std::string& file, glm::ivec2 size, std::string& error) {
  std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  // Rows must be tightly packed to fit the buffer: an alignment of 8 would pad rows of odd width
  // by 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const std::vector<unsigned char> rows = image_rows(pixels, size.x, size.y);
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  // A failure here is not reported by itself; it shows when the write below fails.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(file.c_str(), size.x, size.y, 4, rows.data(), size.x * 4)) {
    error = "cannot write the picture " + file;
    return false;
  }
  return true;
}

}  // namespace frontend
