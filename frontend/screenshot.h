#pragma once
// Pictures of the window: the frame just drawn (read back before it is shown) written as a
// PNG file of the window's size in pixels, fully opaque.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

// RGBA rows read from OpenGL (bottom row first) as an image file wants them (top row first),
// with every alpha set to 255.
std::vector<unsigned char> image_rows(const std::vector<unsigned char>& bottom_first, int width, int height);

// Reads `size` pixels of the framebuffer being drawn and writes them to `file`. False, with
// `error` saying why, when the file cannot be written.
[[nodiscard]] bool save_screenshot(const std::string& file, glm::ivec2 size, std::string& error);

}  // namespace frontend
