/*
 * Creates a uniquely named temporary folder and deletes it on destruction; an empty path_ marks
 * failure and leaves nothing to remove.
 */
#include "app/temporary_folder.h"

#include <cstdlib>
#include <system_error>

namespace app {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the X characters inside pattern itself.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
