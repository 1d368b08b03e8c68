#pragma once
// Where the game's content (scenes/, assets/, scenarios/) is on this machine. One lookup, used
// by the program at start; every reader then takes its files from AssetLibrary::content_file.
// The places are tried in a fixed order, so a copy of the game runs wherever it is unpacked.

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// A place to look, and what it is called in the message when nothing is found.
struct ContentPlace {
  std::string origin;  // "--content", "PAINTBALL_CONTENT", "beside the program", ...
  std::filesystem::path dir;
  // A place the person named (--content): used as given, whatever it holds, so the scene
  // loader says what is wrong with it. Named by the environment: the lookup stops there.
  enum class Kind { searched, named_by_environment, given } kind = Kind::searched;
};

struct ContentLookup {
  std::filesystem::path found;       // empty: no place held the content
  std::vector<ContentPlace> looked;  // every place tried, in order
  // One line naming every place looked, for when nothing was found.
  std::string not_found_message() const;
};

// A folder holds the content when it has both a scenes/ and an assets/ folder.
bool holds_content(const std::filesystem::path& dir);

// The first place (in the order given) that holds the content. Places with an empty folder are
// left out; a place the person named ends the lookup, found or not.
ContentLookup find_content(const std::vector<ContentPlace>& places);

// The places the program tries, in order: the --content folder (`given`, when not empty), the
// PAINTBALL_CONTENT environment variable, <folder of the program>/../share/paintball, the folder
// the build installs to, and the source tree the program was built from. The source tree is
// left out when PAINTBALL_NO_SOURCE_TREE is set to anything but "" or "0" (tests of an installed
// copy use it to prove nothing is read from the source).
std::vector<ContentPlace> content_places(const std::string& given, const std::filesystem::path& program,
                                         const std::filesystem::path& installed, const std::filesystem::path& source);

// The running program's own file (/proc/self/exe), else `argv0` made absolute.
std::filesystem::path program_file(const char* argv0);

}  // namespace eng
