#pragma once
// Reading a whole file into memory: the text formats the engine and tools read at start
// (scene files, scenario scripts) and the binary asset files (images, sounds, materials).

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// The bytes of the regular file at `path`; false (and `out` untouched) when it is missing,
// not a regular file or cannot be read.
bool read_whole_file(const std::filesystem::path& path, std::string& out);
bool read_whole_file(const std::filesystem::path& path, std::vector<unsigned char>& out);

}  // namespace eng
