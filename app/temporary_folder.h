#pragma once
// A fresh, empty folder under the system temporary folder, removed with everything in it when
// the owner goes: the scenario runner's data folder when none is given.

#include <filesystem>
#include <string>

namespace app {

class TemporaryFolder {
 public:
  // Creates "<tmp>/<prefix>XXXXXX". path() is empty when the folder could not be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
