/*
 * Works out which folder the game reads its content from and keeps a record of the search.
 * content_places builds the candidates in order of priority, find_content walks them until one
 * settles the matter, and not_found_message turns the recorded places into a line for the log or
 * the screen. Filesystem calls here that take an error code report trouble through it, so an
 * unreadable folder counts as one without content.
 */
#include "platform/engine/content_folder.h"

#include <cstdlib>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

bool holds_content(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "scenes", ec) && fs::is_directory(dir / "assets", ec);
}

std::string ContentLookup::not_found_message() const {
  std::string text = "no game content (scenes/ and assets/) found; looked in";
  for (std::size_t i = 0; i < looked.size(); ++i)
    text += (i == 0 ? " " : ", ") + looked[i].dir.string() + " (" + looked[i].origin + ")";
  if (looked.empty()) text += " nowhere";
  return text;
}

ContentLookup find_content(const std::vector<ContentPlace>& places) {
  ContentLookup result;
  for (const ContentPlace& place : places) {
    if (place.dir.empty()) continue;
    result.looked.push_back(place);
    // A given folder is accepted without being opened. The others must hold both subfolders.
    if (place.kind == ContentPlace::Kind::given || holds_content(place.dir)) {
      std::error_code ec;
      result.found = fs::absolute(place.dir, ec).lexically_normal();
      break;
    }
    // Reached only when the environment's folder held no content: the search ends with nothing
    // found instead of quietly using another copy.
    if (place.kind == ContentPlace::Kind::named_by_environment) break;
  }
  return result;
}

std::vector<ContentPlace> content_places(const std::string& given, const fs::path& program, const fs::path& installed,
                                         const fs::path& source) {
  std::vector<ContentPlace> places;
  if (!given.empty()) places.push_back({"--content", given, ContentPlace::Kind::given});
  if (const char* env = std::getenv("PAINTBALL_CONTENT"); env && *env)
    places.push_back({"PAINTBALL_CONTENT", env, ContentPlace::Kind::named_by_environment});
  // For /opt/game/bin/run this gives /opt/game/share/paintball once the ".." is folded away.
  if (!program.empty())
    places.push_back({"beside the program", (program.parent_path() / ".." / "share" / "paintball").lexically_normal()});
  places.push_back({"install folder", installed});
  const char* no_source = std::getenv("PAINTBALL_NO_SOURCE_TREE");
  if (!no_source || !*no_source || std::string(no_source) == "0") places.push_back({"source tree", source});
  return places;
}

fs::path program_file(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  if (!argv0 || !*argv0) return {};
  const fs::path given(argv0);
  if (!given.has_parent_path()) return {};  // found through PATH: unknown here
  return fs::absolute(given, ec);
}

}  // namespace eng
