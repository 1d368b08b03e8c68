// Fuzz target: the scenario parser. Any bytes either parse or give one short "FILE:LINE: ..."
// line per bad line; every parsed line spells back to the same tokens, and the spelled script
// parses to the same commands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/modules.h"
#include "scenario/scenario_commands.h"
#include "scenario/scenario_script.h"
#include "scenario/script_tokens.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Built once, on the first call, then shared by every later input and by both parses below. The
// table lives on the heap and is not deleted, so no destructor runs at exit.
const app::ScenarioCommands& commands() {
  static const app::ScenarioCommands* table = [] {
    auto* t = new app::ScenarioCommands;
    app::add_program_commands(app::all_modules(), *t);
    return t;
  }();
  return *table;
}

// The size check comes first so that b[i] stays in range. The quoted flag counts as well as the
// text: a quoted word and the same word bare are different tokens.
bool same_tokens(const std::vector<app::Token>& a, const std::vector<app::Token>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].text != b[i].text || a[i].quoted != b[i].quoted) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare_game();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  app::Script script;
  std::vector<std::string> errors;
  const bool ok = app::parse_script("fuzz.txt", text, commands(), script, errors);
  // Checked both ways: a failure with no message is as wrong as a success that left one.
  fuzz::require(ok == errors.empty(), "a script fails exactly when it has errors");
  for (const std::string& e : errors) {
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    fuzz::require(e.rfind("fuzz.txt:", 0) == 0, "an error names FILE:LINE");
    fuzz::require(e.size() < 2000, "an error line is short");
    for (char c : e) fuzz::require(c != '\n' && c != '\0', "an error is one line");
  }
  if (!ok) return 0;

  std::string spelled;
  for (const app::ScriptLine& line : script.lines) {
    // A ScriptLine keeps its command apart from its arguments, so the command goes back in front
    // as an unquoted token before spelling.
    std::vector<app::Token> tokens{app::Token{line.command, false}};
    tokens.insert(tokens.end(), line.args.begin(), line.args.end());
    const std::string back = app::spell(tokens);
    std::vector<app::Token> again;
    std::string error;
    fuzz::require(app::tokenize(back, again, error), "a spelled line tokenizes");
    fuzz::require(same_tokens(tokens, again), "a spelled line gives back the same tokens");
    // The newline keeps one command to a line, which the second parse and its count rely on.
    spelled += back + "\n";
  }
  app::Script reparsed;
  std::vector<std::string> reparse_errors;
  fuzz::require(app::parse_script("fuzz.txt", spelled, commands(), reparsed, reparse_errors),
                "the spelled script parses");
  // Only the number of lines is compared here; the loop above has already compared each line's
  // tokens.
  fuzz::require(reparsed.lines.size() == script.lines.size(), "the spelled script has the same commands");
  return 0;
}
