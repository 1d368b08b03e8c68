/*
 * Both functions do their work inside a function-local static, so the first call does it and later
 * calls reuse the result.
 */
#include "tests/fuzz/fuzz_support.h"

#include <stdlib.h>

#include "app/modules.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"

namespace fuzz {

namespace {
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pb_fuzz_XXXXXX").string();
    // mkdtemp fills in the six X characters in place and creates the folder; if it fails, path
    // stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
}  // namespace

void prepare_game() {
  static const bool done = [] {
    eng::log().set_echo(false);
    for (const app::Module& m : app::all_modules())
      if (m.register_classes) m.register_classes();
    eng::AssetLibrary::set_content_dir(PAINTBALL_CONTENT_DIR);
    return true;
  }();
  (void)done;
}

const std::filesystem::path& scratch_dir() {
  static Scratch scratch;
  return scratch.path;
}

}  // namespace fuzz
