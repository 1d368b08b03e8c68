/*
 * Builds the data and state paths from the environment without touching the disk; both public
 * functions share xdg_dir and differ only in variable, subfolder and fallback, and only the data
 * folder takes an override.
 */
#include "platform/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {

namespace {

const char* non_empty_env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// $<xdg_variable>/paintball when it is absolute, else <home>/<home_relative>/paintball, else
// `fallback` (relative) when no home folder is known.
std::filesystem::path xdg_dir(const char* xdg_variable, const char* home_relative, const char* fallback) {
  if (const char* xdg = non_empty_env(xdg_variable)) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "paintball";
  }

  const char* home = non_empty_env("HOME");
  if (home == nullptr) {
    // The entry lives in storage that a later getpwuid call may overwrite, so home is copied into
    // a path straight away.
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] != '\0')
      home = user->pw_dir;
  }
  if (home != nullptr) return std::filesystem::path(home) / home_relative / "paintball";
  return fallback;
}

}  // namespace

std::filesystem::path default_data_dir(const char* override_dir) {
  // The override is returned as given, with no "paintball" appended, and may be relative.
  if (override_dir != nullptr && override_dir[0] != '\0') return override_dir;
  return xdg_dir("XDG_DATA_HOME", ".local/share", "paintball-data");
}

std::filesystem::path default_state_dir() { return xdg_dir("XDG_STATE_HOME", ".local/state", "paintball-state"); }

}  // namespace eng
