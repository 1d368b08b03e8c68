/*
 * Keeps the scenario language's table of commands and expectations by name, and supplies the
 * checks that judge a line's arguments before it runs. Entries are added first; the provide calls
 * then put new code behind a name already there, and the script parser finds entries through the
 * lookup. Checks and command actions answer with a string: empty means success, anything else is
 * the message to show.
 */
#include "app/scenario_commands.h"

#include "app/command_groups.h"
#include "app/script_target.h"
#include "app/script_values.h"

namespace app {

// The name is copied out first, so the stored entry keeps its own name too. Adding a name again
// replaces the whole earlier entry, its check and action included.
void ScenarioCommands::add(CommandEntry entry) {
  std::string name = entry.name;
  commands_[std::move(name)] = std::move(entry);
}

void ScenarioCommands::add(ExpectationEntry entry) {
  std::string name = entry.name;
  expectations_[std::move(name)] = std::move(entry);
}

// Swaps only the action; the declared syntax check stays. An unknown name adds nothing and gives
// false, so the entry must be added before this call.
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

// The pointer leads into the table and parsed script lines keep it, so the table must outlive
// them.
const CommandEntry* ScenarioCommands::command(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

const ExpectationEntry* ScenarioCommands::expectation(std::string_view name) const {
  auto it = expectations_.find(name);
  return it == expectations_.end() ? nullptr : &it->second;
}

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

void add_standard_commands(ScenarioCommands& table) {
  add_core_commands(table);
  add_expectations(table);
  add_subsystem_commands(table);
}

std::string not_available(std::string_view subsystem, std::string_view why) {
  return "not available: " + std::string(subsystem) + " (" + std::string(why) + ")";
}

// The command still parses and fails only when it is run. The strings are captured by value
// because the action outlives this call.
CommandAction unavailable_command(std::string subsystem, std::string why) {
  return [subsystem, why](ScenarioRunner&, const Args&) { return not_available(subsystem, why); };
}

Evaluation unavailable_expectation(std::string subsystem, std::string why) {
  return [subsystem, why](ScenarioRunner&, const Args&) { return Verdict::missing(not_available(subsystem, why)); };
}

namespace syntax {

// The count is checked first, so token checks run only on a line of the right length. Arguments
// beyond the end of `each`, or with an empty check there, pass unchecked; the first failure is the
// one reported.
SyntaxCheck shape(size_t min, size_t max, std::string usage, std::vector<TokenCheck> each) {
  return [=](const Args& a) -> std::string {
    if (auto e = arity(a, min, max, usage); !e.empty()) return e;
    for (size_t i = 0; i < a.size() && i < each.size(); ++i)
      if (each[i])
        if (auto e = each[i](a[i]); !e.empty()) return e;
    return {};
  };
}

// A `max` of size_t(-1) means no upper limit. With min 2 and max 3, four arguments give "takes 2
// to 3 arguments, found 4" and then the usage.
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

std::string target(const Token& t) {
  std::string error;
  if (!parse_target(t.text, error)) return error;
  return {};
}

// A quoted token counts as text even when it spells a number: a bare 5 can pass, "5" in quotes
// cannot.
std::string integer(const Token& t, std::string_view what, long long min) {
  auto v = t.quoted ? std::nullopt : parse_integer(t.text);
  if (!v) return std::string(what) + " must be a whole number, found " + spell(t);
  if (*v < min) return std::string(what) + " must be at least " + std::to_string(min) + ", found " + t.text;
  return {};
}

std::string number(const Token& t, std::string_view what, bool non_negative) {
  auto v = t.quoted ? std::nullopt : parse_number(t.text);
  if (!v) return std::string(what) + " must be a number, found " + spell(t);
  if (non_negative && *v < 0) return std::string(what) + " must not be negative, found " + t.text;
  return {};
}

std::string one_of(const Token& t, std::initializer_list<std::string_view> words, std::string_view what) {
  for (std::string_view w : words)
    if (!t.quoted && t.text == w) return {};
  std::string list;
  for (std::string_view w : words) list.append(list.empty() ? "" : "|").append(w);
  return std::string(what) + " must be " + list + ", found " + spell(t);
}

std::string value(const Token& t) {
  Json v;
  std::string error;
  if (!parse_value(t, v, error)) return error;
  return {};
}

std::string static_name(const Token& t) {
  if (is_static_name(t.text)) return {};
  return "\"" + t.text + "\" is not a static field name (write Class.field)";
}

// A target that parses but is of another kind is still refused, with a message of its own.
std::string field_target(const Token& t) {
  std::string error;
  auto target = parse_target(t.text, error);
  if (!target) return error;
  if (target->kind != Target::Kind::ClassField)
    return "\"" + t.text + "\" does not name a field (write @Class.field or @Class.field[K])";
  return {};
}

}  // namespace syntax

}  // namespace app
