/*
 * Holds the script language's table of commands and expectations, and the syntax checks its
 * entries are built from. An entry is added with its check and an action or evaluation, which a
 * library can replace later under the same name without touching the rest. Maps serve the lookup
 * by name, while separate lists of names remember the order of registration. The checks share one
 * convention: an empty string accepts, anything else is the message to show.
 */
#include "scenario/scenario_commands.h"

#include <cmath>

#include "platform/engine/check.h"
#include "scenario/script_target.h"
#include "scenario/script_values.h"

namespace app {

// Adding a name again replaces the entry but keeps the group and the place in the order of the
// first one, so a listing does not move. Only a new name takes the current group_ and goes on the
// order list.
void ScenarioCommands::add(CommandEntry entry) {
  auto it = commands_.find(entry.name);
  if (it != commands_.end()) {
    entry.group = it->second.group;
    it->second = std::move(entry);
    return;
  }
  entry.group = group_;
  command_order_.push_back(entry.name);
  // A copy of its own serves as the key; moving entry.name into the map would leave the stored
  // entry without its name.
  std::string name = entry.name;
  commands_[std::move(name)] = std::move(entry);
}

void ScenarioCommands::add(ExpectationEntry entry) {
  auto it = expectations_.find(entry.name);
  if (it != expectations_.end()) {
    it->second = std::move(entry);
    return;
  }
  expectation_order_.push_back(entry.name);
  std::string name = entry.name;
  expectations_[std::move(name)] = std::move(entry);
}

// Replaces only the action. An unknown name changes nothing and returns false, so a library cannot
// add to the language this way.
bool ScenarioCommands::provide(std::string_view name, CommandAction run) {
  auto it = commands_.find(name);
  if (it == commands_.end()) return false;
  it->second.run = std::move(run);
  return true;
}

bool ScenarioCommands::provide_expectation(std::string_view name, Evaluation evaluate) {
  auto it = expectations_.find(name);
  if (it == expectations_.end()) return false;
  it->second.evaluate = std::move(evaluate);
  return true;
}

void ScenarioCommands::provide_known(std::string_view name, CommandAction run) {
  // The call stands outside ENG_CHECK so that it does not depend on how the macro treats its
  // argument. The text after && is a non-null literal and does not affect the result.
  const bool known = provide(name, std::move(run));
  ENG_CHECK(known && "a scenario command is supplied under a name the language has");
}

void ScenarioCommands::provide_known_expectation(std::string_view name, Evaluation evaluate) {
  const bool known = provide_expectation(name, std::move(evaluate));
  ENG_CHECK(known && "a scenario expectation is supplied under a name the language has");
}

// The pointer leads into the table itself, so a later add or provide under the same name shows
// through it.
const CommandEntry* ScenarioCommands::command(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

const ExpectationEntry* ScenarioCommands::expectation(std::string_view name) const {
  auto it = expectations_.find(name);
  return it == expectations_.end() ? nullptr : &it->second;
}

// Follows the map's own order; commands_in_order gives the order of registration.
std::vector<std::string> ScenarioCommands::command_names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : commands_) out.push_back(name);
  return out;
}

std::vector<std::string> ScenarioCommands::expectation_names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : expectations_) out.push_back(name);
  return out;
}

std::vector<const CommandEntry*> ScenarioCommands::commands_in_order() const {
  std::vector<const CommandEntry*> out;
  // The lookup finds an entry for each name, because add puts a new name in the list and in the
  // map together.
  for (const std::string& name : command_order_) out.push_back(command(name));
  return out;
}

std::vector<const ExpectationEntry*> ScenarioCommands::expectations_in_order() const {
  std::vector<const ExpectationEntry*> out;
  for (const std::string& name : expectation_order_) out.push_back(expectation(name));
  return out;
}

std::string not_available(std::string_view subsystem, std::string_view why) {
  return "not available: " + std::string(subsystem) + " (" + std::string(why) + ")";
}

// The action owns both strings, so it can be kept and run long after the caller's arguments are
// gone.
CommandAction unavailable_command(std::string subsystem, std::string why) {
  return [subsystem = std::move(subsystem), why = std::move(why)](ScenarioRunner&, const Args&) {
    return not_available(subsystem, why);
  };
}

// Reports through Verdict::missing, where a command returns the plain line.
Evaluation unavailable_expectation(std::string subsystem, std::string why) {
  return [subsystem = std::move(subsystem), why = std::move(why)](ScenarioRunner&, const Args&) {
    return Verdict::missing(not_available(subsystem, why));
  };
}

namespace syntax {

// Combines a count with checks per position. The count comes first, then the first failing
// argument decides the message. An argument goes unchecked if its entry is nullptr or the list is
// too short: with {nullptr, check}, only the second one is tested.
SyntaxCheck shape(size_t min, size_t max, std::string usage, std::vector<TokenCheck> each) {
  return [min, max, usage = std::move(usage), each = std::move(each)](const Args& a) -> std::string {
    if (auto e = arity(a, min, max, usage); !e.empty()) return e;
    for (size_t i = 0; i < a.size() && i < each.size(); ++i)
      if (each[i])
        if (auto e = each[i](a[i]); !e.empty()) return e;
    return {};
  };
}

// A max of size_t(-1) means no upper limit. For 2 to 2 with three given, the text is "takes 2
// arguments, found 3 (write: ...)"; for 4 to 5 it is "takes 4 to 5 arguments".
std::string arity(const Args& args, size_t min, size_t max, std::string_view usage) {
  if (args.size() >= min && args.size() <= max) return {};
  std::string want;
  if (min == max)
    want = std::to_string(min);
  else if (max == static_cast<size_t>(-1))
    want = "at least " + std::to_string(min);
  else
    want = std::to_string(min) + " to " + std::to_string(max);
  return "takes " + want + (max == 1 && min == 1 ? " argument" : " arguments") + ", found " +
         std::to_string(args.size()) + " (write: " + std::string(usage) + ")";
}

// Keeps only the error; the parsed target is dropped, so an action has to parse the text again.
std::string target(const Token& t) {
  std::string error;
  if (!parse_target(t.text, error)) return error;
  return {};
}

std::string integer(const Token& t, std::string_view what, long long min, long long max) {
  // The largest long long stands for no upper limit and is then left out of the message.
  const bool bounded = max != std::numeric_limits<long long>::max();
  const std::string range =
      "at least " + std::to_string(min) + (bounded ? " and at most " + std::to_string(max) : std::string());
  auto v = t.quoted ? std::nullopt : parse_integer(t.text);
  if (!v) {
    // Digits beyond 64 bits are still a whole number, only out of range.
    if (!t.quoted && is_decimal_number(t.text) && t.text.find_first_of(".eE") == std::string::npos)
      return std::string(what) + " must be " + range + ", found " + echo(t);
    return std::string(what) + " must be a whole number, found " + echo(t);
  }
  if (*v < min || *v > max) return std::string(what) + " must be " + range + ", found " + echo(t);
  return {};
}

// An accepted token is one that parse_number can read, which is what allows actions to dereference
// its result untested. A number that is well formed but too large to read, such as 1e999, is
// reported as out of range and not as malformed.
std::string number(const Token& t, std::string_view what, bool non_negative) {
  const std::string range = std::string(" (from ") + (non_negative ? "0" : "-3.4e38") + " to 3.4e38)";
  auto v = t.quoted ? std::nullopt : parse_number(t.text);
  const bool well_formed = v || (!t.quoted && is_decimal_number(t.text));
  if (!well_formed) return std::string(what) + " must be a number, found " + echo(t);
  // Without a parsed value the sign is taken from the first character, so a huge negative number
  // is still called negative.
  if (non_negative && (v ? *v < 0 : t.text.front() == '-'))
    return std::string(what) + " must not be negative, found " + echo(t) + range;
  if (!v || std::abs(*v) > kMaxNumber) return std::string(what) + " is out of range, found " + echo(t) + range;
  return {};
}

// Works as number does, with zero allowed and a limit in seconds; digits too large to read count
// as too long.
std::string duration(const Token& t, std::string_view what) {
  const std::string range = " (from 0 to 1000000 seconds)";
  auto v = t.quoted ? std::nullopt : parse_number(t.text);
  const bool well_formed = v || (!t.quoted && is_decimal_number(t.text));
  if (!well_formed) return std::string(what) + " must be a number, found " + echo(t);
  if (v ? *v < 0 : t.text.front() == '-') return std::string(what) + " must not be negative, found " + echo(t) + range;
  if (!v || *v > kMaxSeconds) return std::string(what) + " is too long, found " + echo(t) + range;
  return {};
}

// A quoted token never matches, even if its text is one of the words. For {"down", "up"} the
// message reads "must be down|up, found ...".
std::string one_of(const Token& t, std::initializer_list<std::string_view> words, std::string_view what) {
  for (std::string_view w : words)
    if (!t.quoted && t.text == w) return {};
  std::string list;
  for (std::string_view w : words) list.append(list.empty() ? "" : "|").append(w);
  return std::string(what) + " must be " + list + ", found " + echo(t);
}

std::string value(const Token& t) {
  Json v;
  std::string error;
  if (!parse_value(t, v, error)) return error;
  return {};
}

std::string static_name(const Token& t) {
  if (is_static_name(t.text)) return {};
  // Echoed as a quoted token even where the script wrote it bare.
  return echo(Token{t.text, true}) + " is not a static field name (write Class.field)";
}

// Parsing alone is not enough here: text that is a good target of another kind, such as an object,
// is refused in the second step.
std::string field_target(const Token& t) {
  std::string error;
  auto target = parse_target(t.text, error);
  if (!target) return error;
  if (target->kind != Target::Kind::ClassField)
    return echo(Token{t.text, true}) + " does not name a field (write @Class.field or @Class.field[K])";
  return {};
}

}  // namespace syntax

}  // namespace app
