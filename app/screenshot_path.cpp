/*
 * Decides whether a script's picture may be written where it asks, and gives back the resolved
 * path. The name must end in .png, the place it leads to must lie inside one of two allowed
 * folders, and whatever is already there must be a PNG file. The first rule broken sets the error
 * and ends the call.
 */
#include "app/screenshot_path.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/engine/log.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// `path` lies inside `root` (both made absolute, their links resolved as far as they exist).
bool inside(const fs::path& path, const fs::path& root) {
  // Under root /s, /s/a/b.png becomes a/b.png and is inside, while /t/b.png becomes ../t/b.png and
  // is not. The root itself gives "." and is refused too.
  const fs::path rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// A file that cannot be opened or is shorter than eight bytes counts as no picture, so it is kept.
bool holds_png(const fs::path& file) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(file, std::ios::binary);
  unsigned char head[8] = {};
  return in.read(reinterpret_cast<char*>(head), 8) && std::equal(head, head + 8, kSignature);
}

}  // namespace

std::optional<fs::path> screenshot_destination(const fs::path& script_file, const fs::path& data_dir,
                                               std::string_view requested, std::string& error) {
  std::string shown(1, '"');
  shown.append(eng::printable(requested, 120)).append(1, '"');
  std::string extension = fs::path(requested).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (requested.empty() || extension != ".png") {
    error = "screenshot " + shown + ": a picture is written to a .png file";
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path script_dir = fs::absolute(script_file, ec).parent_path();
  const fs::path asked(requested);
  // Links and ".." are resolved before the comparison, so a link inside the folder that leads out
  // is judged by where it leads. The file need not exist yet.
  const fs::path target = fs::weakly_canonical(fs::absolute(asked, ec), ec);
  const fs::path roots[] = {fs::weakly_canonical(script_dir, ec), fs::weakly_canonical(data_dir / "screenshots", ec)};
  if (ec || std::none_of(std::begin(roots), std::end(roots), [&](const fs::path& r) { return inside(target, r); })) {
    error =
        "screenshot " + shown + ": refused, pictures go under the script's folder or the data folder's screenshots/";
    return std::nullopt;
  }
  // symlink_status does not follow a link, so one still standing at the target counts as present
  // but not regular, and is refused.
  const fs::file_status status = fs::symlink_status(target, ec);
  if (fs::exists(status) && (!fs::is_regular_file(status) || !holds_png(target))) {
    error = "screenshot " + shown + ": refused, a file that is not a picture is there and stays";
    return std::nullopt;
  }
  return target;
}

}  // namespace app
