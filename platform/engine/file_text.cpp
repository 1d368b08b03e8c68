/*
 * Both overloads build the bytes in a local string and write the caller's buffer only just before
 * returning true.
 */
#include "platform/engine/file_text.h"

#include <fstream>
#include <sstream>

namespace eng {

bool read_whole_file(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file inserts nothing, which sets failbit on ss but not on in, so it still succeeds.
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

bool read_whole_file(const std::filesystem::path& path, std::vector<unsigned char>& out) {
  std::string text;
  if (!read_whole_file(path, text)) return false;
  out.assign(text.begin(), text.end());
  return true;
}

}  // namespace eng
