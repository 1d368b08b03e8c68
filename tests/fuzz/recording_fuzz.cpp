// Fuzz target: reading a recording back - the recorded script and its FILE.checksums sidecar,
// given as one input split at the first NUL byte. The script either parses or gives one short
// "FILE:LINE: ..." line per fault (one that begins as a recording parses only when it ends as
// one); the sidecar gives each checksum's parts or one line naming the line it cannot read,
// and parts read back compare equal to themselves.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/modules.h"
#include "replay/state_checksum.h"
#include "scenario/commands/replay_commands.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_script.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const app::ScenarioCommands& commands() {
  static const app::ScenarioCommands* table = [] {
    auto* t = new app::ScenarioCommands;
    app::add_program_commands(app::all_modules(), *t);
    return t;
  }();
  return *table;
}

bool one_short_line(const std::string& s) {
  if (s.empty() || s.size() >= 2000) return false;
  for (char c : s)
    if (c == '\n' || c == '\0') return false;
  return true;
}

bool is(const app::ScriptLine& l, std::string_view word) {
  return l.command == "recording" && l.args.size() == 1 && l.args[0].text == word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare_game();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view script_text = input.substr(0, split);
  const std::string sidecar(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  app::Script script;
  std::vector<std::string> errors;
  const bool ok = app::parse_script("rec.txt", script_text, commands(), script, errors);
  fuzz::require(ok == errors.empty(), "a recording fails to parse exactly when it has errors");
  for (const std::string& e : errors) {
    fuzz::require(e.rfind("rec.txt:", 0) == 0, "an error names FILE:LINE");
    fuzz::require(one_short_line(e), "an error is one short line");
  }
  if (ok && !script.lines.empty() && is(script.lines.front(), "begins"))
    fuzz::require(script.lines.size() >= 2 && is(script.lines.back(), "ends"),
                  "a script that begins as a recording parses only when it ends as one");

  for (int count = 1; count <= 3; ++count) {
    std::istringstream in(sidecar);
    std::string error;
    const std::vector<app::ChecksumPart> parts = app::read_recorded_parts(in, count, "rec.txt.checksums", error);
    if (!error.empty()) {
      fuzz::require(parts.empty(), "an unreadable sidecar gives no parts");
      fuzz::require(error.rfind("rec.txt.checksums:", 0) == 0, "a sidecar error names FILE:LINE");
      fuzz::require(one_short_line(error), "a sidecar error is one short line");
      continue;
    }
    for (const app::ChecksumPart& p : parts)
      fuzz::require(p.name.find('\n') == std::string::npos, "a part is one line");
    fuzz::require(app::first_difference(parts, parts).empty(), "parts read back equal themselves");
    if (!parts.empty()) {
      std::vector<app::ChecksumPart> changed = parts;
      changed.back().hash ^= 1;
      fuzz::require(!app::first_difference(parts, changed).empty(), "a changed part is named");
    }
  }
  return 0;
}
