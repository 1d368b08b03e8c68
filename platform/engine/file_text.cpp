#include "platform/engine/file_text.h"

#include <fstream>
#include <utility>

namespace eng {

bool read_whole_file(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // In blocks: a stream buffer copied into a string stream goes a character at a time in some
  // standard libraries (emscripten's), and the start reads every scene and asset file.
  std::string text;
  char block[1 << 16];
  for (;;) {
    in.read(block, sizeof block);
    if (in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return false;
  out = std::move(text);
  return true;
}

bool read_whole_file(const std::filesystem::path& path, std::vector<unsigned char>& out) {
  std::string text;
  if (!read_whole_file(path, text)) return false;
  out.assign(text.begin(), text.end());
  return true;
}

}  // namespace eng
