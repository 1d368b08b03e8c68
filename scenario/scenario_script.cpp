#include "scenario/scenario_script.h"

#include "platform/engine/log.h"

namespace app {

namespace {
// A syntax error names the tokens it quotes in short; this caps the rest of the line too.
constexpr size_t kMaxMessage = 600;
// Bad lines told in full, and the numbers of the rest told after them.
constexpr size_t kFullyToldFaults = 20;
constexpr size_t kMoreLineNumbers = 200;

std::string suggestions(const ScenarioCommands& commands) {
  std::string list;
  for (const std::string& n : commands.command_names()) list += (list.empty() ? "" : ", ") + n;
  return list;
}
}  // namespace

bool parse_script(std::string file, std::string_view text, const ScenarioCommands& commands, Script& out,
                  std::vector<std::string>& errors) {
  out.file = std::move(file);
  out.lines.clear();
  const size_t errors_before = errors.size();
  // A file saved with a byte-order mark starts with one; it is not part of the first command.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The first bad lines are told in full (the command list once); past them, only their
  // numbers, on one line at the end, so a file of bad lines does not flood the output.
  bool listed_commands = false;
  std::vector<int> more_bad_lines;
  out.bad_lines = 0;
  auto bad = [&](int line_number, std::string message) {
    ++out.bad_lines;
    if (errors.size() - errors_before < kFullyToldFaults)
      errors.push_back(std::move(message));
    else
      more_bad_lines.push_back(line_number);
  };
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (end == text.size() && line.empty()) break;
    if (is_blank_or_comment(line)) continue;

    const std::string where = out.file + ":" + std::to_string(number) + ": ";
    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, tokens, error)) {
      bad(number, where + eng::printable(error, kMaxMessage));
      continue;
    }
    ScriptLine sl;
    sl.number = number;
    sl.command = tokens.front().text;
    sl.args.assign(tokens.begin() + 1, tokens.end());
    sl.entry = tokens.front().quoted ? nullptr : commands.command(sl.command);
    if (!sl.entry) {
      std::string told = where + "unknown command " + echo(Token{sl.command, true});
      if (!listed_commands) told += " (commands: " + suggestions(commands) + ")";
      listed_commands = true;
      bad(number, std::move(told));
      continue;
    }
    if (sl.entry->check) {
      error = sl.entry->check(sl.args);
      if (!error.empty()) {
        bad(number, where + sl.command + ": " + eng::printable(error, kMaxMessage));
        continue;
      }
    }
    out.lines.push_back(std::move(sl));
  }
  if (!more_bad_lines.empty()) {
    std::string told = out.file + ": " + std::to_string(more_bad_lines.size()) + " more bad lines:";
    for (size_t i = 0; i < more_bad_lines.size() && i < kMoreLineNumbers; ++i) told.append(" ").append(std::to_string(more_bad_lines[i]));
    if (more_bad_lines.size() > kMoreLineNumbers) told += " ...";
    errors.push_back(std::move(told));
  }
  if (errors.size() != errors_before) return false;
  for (const ScriptCheck& check : commands.script_checks()) {
    std::string error = check(out);
    if (!error.empty()) errors.push_back(eng::printable(error, kMaxMessage));
  }
  return errors.size() == errors_before;
}

}  // namespace app
