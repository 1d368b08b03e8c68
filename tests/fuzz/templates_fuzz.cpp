// Fuzz target: templates and a scene loaded together, as a content folder is. The bytes are
// cut at lines "----" into files: every part but the last is a template file, the last a
// scene file. Templates that copy one another in a cycle, counts of any size and references
// across files are either accepted - and then the scene builds in an engine - or refused with
// short one-line messages; nothing crashes, hangs or exhausts memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene_io/scene_library.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare_game();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<eng::SceneLibrary::Text> parts;
  constexpr std::string_view kCut = "\n----\n";
  while (parts.size() < 8) {
    const size_t at = text.find(kCut);
    parts.emplace_back("part" + std::to_string(parts.size()) + ".json", std::string(text.substr(0, at)));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + kCut.size());
  }
  std::vector<eng::SceneLibrary::Text> scenes{std::move(parts.back())};
  parts.pop_back();

  eng::SceneLibrary library;
  if (library.add_texts(parts, scenes)) {
    for (const std::string& name : library.scene_names()) {
      eng::Engine engine(0, /*is_launch=*/false);
      std::string error;
      engine.begin_batch();  // built, not run: no behaviour code runs, as validation builds it
      fuzz::require(library.build_scene(engine, name, error), "an accepted scene builds");
    }
    return 0;
  }
  fuzz::require(!library.errors().empty(), "a refused file gives a reason");
  for (const std::string& line : library.errors()) {
    fuzz::require(line.size() < 1200, "an error line is short");
    for (char c : line) fuzz::require(static_cast<unsigned char>(c) >= 0x20, "an error line has no control byte");
  }
  return 0;
}
