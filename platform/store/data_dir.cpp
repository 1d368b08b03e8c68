/*
 * Picks the folder for saved progress from the override, the environment or the user database,
 * without touching the disk.
 */
#include "platform/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {

namespace {

// Treats an empty variable like an unset one. The pointer belongs to the environment, so use it
// before the variable changes.
const char* non_empty_env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path default_data_dir(const char* override_dir) {
  if (override_dir != nullptr && override_dir[0] != '\0') return override_dir;

  if (const char* xdg = non_empty_env("XDG_DATA_HOME")) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "paintball";
  }

  const char* home = non_empty_env("HOME");
  if (home == nullptr) {
    // pw_dir points into storage that a later getpwuid call may overwrite; the path built below
    // copies it.
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr &&
                                                 user->pw_dir[0] != '\0')
      home = user->pw_dir;
  }
  if (home != nullptr) return std::filesystem::path(home) / ".local" / "share" / "paintball";
  return "paintball-data";
}

}  // namespace eng
