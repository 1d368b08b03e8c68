#pragma once
// The command table of the scenario language: for each command and each `expect` form, its
// syntax check (run on the whole file before anything plays) and what it does. The table of
// the language is made once (add_standard_commands); a library that arrives later supplies the
// action of its subsystem's commands with `provide`, so the runner itself never changes.

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/script_tokens.h"

namespace app {

class ScenarioRunner;
struct Script;

// The tokens after the command name (for an expectation: after its kind word).
using Args = std::vector<Token>;

// "" when the arguments are well formed, otherwise what is wrong with them.
using SyntaxCheck = std::function<std::string(const Args&)>;

// Runs once for each use of a command in a script, after the whole file is checked and before
// its first line plays (e.g. the log starts counting a substring the script asks about).
using Preparation = std::function<void(const Args&)>;

// Runs a command: "" on success, otherwise the failure line (the runner adds FILE:LINE).
using CommandAction = std::function<std::string(ScenarioRunner&, const Args&)>;

// The outcome of checking an expectation once.
struct Verdict {
  bool passed = false;
  std::string found;         // what the game shows, for "expected ..., found <found>"
  bool unavailable = false;  // the subsystem is missing: `found` is the whole failure line
  static Verdict pass() { return {true, {}, false}; }
  static Verdict fail(std::string found) { return {false, std::move(found), false}; }
  static Verdict missing(std::string line) { return {false, std::move(line), true}; }
};
using Evaluation = std::function<Verdict(ScenarioRunner&, const Args&)>;

// How a command shapes the script around it: most are one step; `repeat` opens a block that
// `end` closes, and reading the script plays the block over as many times as it says.
enum class Block { none, opens, closes };

struct CommandEntry {
  std::string name;
  std::string usage;       // e.g. "frames N"
  std::string summary;     // what it does, in a line (`paintball --commands`, the README)
  bool needs_game = true;  // launch first when the game is not running yet
  SyntaxCheck check;
  CommandAction run;
  Preparation prepare = nullptr;  // optional
  Block block = Block::none;
  std::string group = std::string();  // the heading it is listed under: the table's group when added
};

// A rule on a script as a whole, checked once every line has been read: "" or one
// "FILE:LINE: ..." message (e.g. a recording that was cut short).
using ScriptCheck = std::function<std::string(const Script&)>;

struct ExpectationEntry {
  std::string name;     // the word after `expect` / `until`
  std::string usage;    // e.g. "scene NAME"
  std::string summary;  // what it checks, in a line
  SyntaxCheck check;
  Evaluation evaluate;
  Preparation prepare = nullptr;  // optional; `expect` and `until` run it for their expectation
};

class ScenarioCommands {
 public:
  ScenarioCommands() = default;
  // Checks of `expect` and `until` refer to their table, so a table stays where it was made.
  ScenarioCommands(const ScenarioCommands&) = delete;
  ScenarioCommands& operator=(const ScenarioCommands&) = delete;

  // Commands added from now on are listed under `heading` (`paintball --commands`).
  void begin_group(std::string heading) { group_ = std::move(heading); }
  // Adds a command or an expectation, replacing one of the same name (which keeps its place
  // and group in the listing).
  void add(CommandEntry entry);
  void add(ExpectationEntry entry);
  // Supplies what a command or expectation already in the table does, keeping its syntax.
  // False when there is no such name.
  [[nodiscard]] bool provide(std::string_view name, CommandAction run);
  [[nodiscard]] bool provide_expectation(std::string_view name, Evaluation evaluate);
  // The same for a name the table is known to have (a subsystem supplying its own commands):
  // a name it lacks would leave the command unsupplied, so the program stops (check.h).
  void provide_known(std::string_view name, CommandAction run);
  void provide_known_expectation(std::string_view name, Evaluation evaluate);
  void add_script_check(ScriptCheck check) { script_checks_.push_back(std::move(check)); }

  const CommandEntry* command(std::string_view name) const;
  const ExpectationEntry* expectation(std::string_view name) const;
  std::vector<std::string> command_names() const;
  std::vector<std::string> expectation_names() const;
  // Every command and every expectation, in the order they were first added.
  std::vector<const CommandEntry*> commands_in_order() const;
  std::vector<const ExpectationEntry*> expectations_in_order() const;
  const std::vector<ScriptCheck>& script_checks() const { return script_checks_; }

 private:
  std::map<std::string, CommandEntry, std::less<>> commands_;
  std::map<std::string, ExpectationEntry, std::less<>> expectations_;
  std::vector<std::string> command_order_, expectation_order_;
  std::string group_;
  std::vector<ScriptCheck> script_checks_;
};

// A command action and an evaluation that fail with "not available: <subsystem> (<why>)".
CommandAction unavailable_command(std::string subsystem, std::string why);
[[nodiscard]] Evaluation unavailable_expectation(std::string subsystem, std::string why);
[[nodiscard]] std::string not_available(std::string_view subsystem, std::string_view why);

// The ranges the language accepts: a duration (`wait`, `until ... within`) of at most a
// million seconds of play (11.5 days), a frame count of as many frames, and every other number
// within the range of the engine's floats.
inline constexpr double kMaxSeconds = 1'000'000;
inline constexpr long long kMaxFrames = 60'000'000;
inline constexpr double kMaxNumber = 3.4028234663852886e38;
// The most rounds one `repeat` plays.
inline constexpr long long kMaxRepeat = 10'000;

// ---- building blocks for syntax checks ----
namespace syntax {
using TokenCheck = std::function<std::string(const Token&)>;
// A check for min to max arguments, the i-th checked by each[i] when given (may be empty).
SyntaxCheck shape(size_t min, size_t max, std::string usage, std::vector<TokenCheck> each = {});
// "" when `args` has between min and max tokens, else a message quoting `usage`.
[[nodiscard]] std::string arity(const Args& args, size_t min, size_t max, std::string_view usage);
[[nodiscard]] std::string target(const Token& t);
// A whole number from min to max; the message names the range.
[[nodiscard]] std::string integer(const Token& t, std::string_view what, long long min = 0,
                                  long long max = std::numeric_limits<long long>::max());
// A number within ±kMaxNumber (from 0 when non_negative).
[[nodiscard]] std::string number(const Token& t, std::string_view what, bool non_negative = false);
// A number of seconds from 0 to kMaxSeconds.
[[nodiscard]] std::string duration(const Token& t, std::string_view what);
[[nodiscard]] std::string one_of(const Token& t, std::initializer_list<std::string_view> words, std::string_view what);
[[nodiscard]] std::string value(const Token& t);
[[nodiscard]] std::string static_name(const Token& t);
[[nodiscard]] std::string field_target(const Token& t);
}  // namespace syntax

}  // namespace app
