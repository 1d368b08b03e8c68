#pragma once
// The claim of one running copy of the game on its data folder: an advisory lock on the file
// "progress.lock" in the folder, which the kernel drops when the process ends however it ends,
// so a killed copy never leaves the folder claimed. A second copy on the same folder is told
// the folder is in use instead of overwriting the first copy's progress with its own.

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class FolderLock {
 public:
  // Claims `data_dir` (which must exist) for this process. A claim this process already holds
  // on the folder is shared, so the stores of successive launches reuse it. Null when another
  // process holds the folder or the lock file cannot be made; `why` then says which, in a few
  // words, and `in_use` is true for the first case.
  [[nodiscard]] static std::shared_ptr<FolderLock> claim(const std::filesystem::path& data_dir, std::string& why,
                                                         bool& in_use);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  static constexpr const char* kFileName = "progress.lock";

 private:
  FolderLock(int fd, std::filesystem::path folder) : fd_(fd), folder_(std::move(folder)) {}
  int fd_;
  std::filesystem::path folder_;
};

}  // namespace eng
