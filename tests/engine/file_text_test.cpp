// Reading a whole file: every byte comes back in order whatever the size (files below, at and
// past the reading block's size, with NUL and high bytes among them), and a path that is no
// readable file answers false with the output left as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/file_text.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("pb_whole_file_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // A file of `size` bytes that differ from their neighbours, every value 0-255 among them.
  fs::path file_of(std::size_t size, std::string& bytes) {
    bytes.clear();
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>((i * 7 + i / 251) & 0xFF));
    const fs::path path = root_ / ("f" + std::to_string(size));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  fs::path root_;
};

TEST_F(WholeFile, EveryByteInOrderAtEverySize) {
  for (std::size_t size : {0u, 1u, 4095u, 65535u, 65536u, 65537u, 131072u, 300001u}) {
    std::string bytes;
    const fs::path path = file_of(size, bytes);
    std::string text = "left over";
    ASSERT_TRUE(read_whole_file(path, text)) << size;
    EXPECT_EQ(text.size(), size);
    EXPECT_TRUE(text == bytes) << "the bytes of a " << size << "-byte file differ";
    std::vector<unsigned char> data{1, 2, 3};
    ASSERT_TRUE(read_whole_file(path, data)) << size;
    EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.begin(), bytes.end(), [](unsigned char a, char b) {
      return a == static_cast<unsigned char>(b);
    })) << size;
  }
}

TEST_F(WholeFile, NoFileLeavesTheOutputAlone) {
  struct Case {
    const char* what;
    fs::path path;
  };
  const std::vector<Case> cases = {{"missing", root_ / "absent.json"}, {"a folder", root_}};
  for (const Case& c : cases) {
    std::string text = "kept";
    EXPECT_FALSE(read_whole_file(c.path, text)) << c.what;
    EXPECT_EQ(text, "kept") << c.what;
    std::vector<unsigned char> data{9};
    EXPECT_FALSE(read_whole_file(c.path, data)) << c.what;
    EXPECT_EQ(data, std::vector<unsigned char>{9}) << c.what;
  }
}

}  // namespace
}  // namespace eng
