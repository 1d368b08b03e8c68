#pragma once
// Where a script's `screenshot FILE` may write its picture. A script is content anyone can
// hand over, so its pictures stay in two places: the script's own folder and the data
// folder's screenshots/. A relative FILE is taken from the working folder, as it always was;
// where it leads must be inside one of the two. FILE names a .png; an existing file is
// replaced only when it is a regular file holding a PNG picture (one of ours from an earlier
// run), never a link or a file of another kind. The command line's `--screenshot FILE` is the
// user's own choice and does not go through here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The file to write, or nothing with `error` set to one line saying why not.
[[nodiscard]] std::optional<std::filesystem::path> screenshot_destination(const std::filesystem::path& script_file,
                                                                          const std::filesystem::path& data_dir,
                                                                          std::string_view requested,
                                                                          std::string& error);

}  // namespace app
