// Fuzz target: the scene and template loader. Any bytes, read as a scene file and as a
// template file, are either accepted (which builds them once, as validation does) or refused
// with short one-line messages; nothing crashes, hangs or floods.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/scene_io/scene_library.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void check_errors(const eng::SceneLibrary& library) {
  fuzz::require(!library.errors().empty(), "a refused file gives a reason");
  for (const std::string& line : library.errors()) {
    fuzz::require(line.size() < 1200, "an error line is short");
    for (char c : line) fuzz::require(static_cast<unsigned char>(c) >= 0x20, "an error line has no control byte");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare_game();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    eng::SceneLibrary library;
    if (library.add_scene_text("fuzz.json", text))
      fuzz::require(library.scene_names().size() == 1, "an accepted file holds one scene");
    else
      check_errors(library);
  }
  {
    eng::SceneLibrary library;
    if (!library.add_template_text("fuzz.json", text)) check_errors(library);
  }
  return 0;
}
