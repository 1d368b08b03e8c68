/*
 * Turns a script's text into checked lines, each tied to its command's entry in the table. Every
 * line is tokenized, looked up and checked in turn, and a bad one is reported and skipped so that
 * one pass finds the errors of all lines. Checks on the script as a whole follow only when no line
 * failed.
 */
#include "app/scenario_script.h"

#include "platform/engine/log.h"

namespace app {

namespace {
// A syntax error names the tokens it quotes in short; this caps the rest of the line too.
constexpr size_t kMaxMessage = 600;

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
  // The caller's list may already hold messages, so success is judged by whether it grew.
  const size_t errors_before = errors.size();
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
      errors.push_back(where + eng::printable(error, kMaxMessage));
      continue;
    }
    ScriptLine sl;
    sl.number = number;
    sl.command = tokens.front().text;
    sl.args.assign(tokens.begin() + 1, tokens.end());
    // A quoted first word is never taken as a command, even if it spells one.
    sl.entry = tokens.front().quoted ? nullptr : commands.command(sl.command);
    if (!sl.entry) {
      errors.push_back(where + "unknown command " + echo(Token{sl.command, true}) + " (commands: " +
                       suggestions(commands) + ")");
      continue;
    }
    if (sl.entry->check) {
      error = sl.entry->check(sl.args);
      if (!error.empty()) {
        errors.push_back(where + sl.command + ": " + eng::printable(error, kMaxMessage));
        continue;
      }
    }
    out.lines.push_back(std::move(sl));
  }
  // With a line left out, the whole-script checks would judge an incomplete script.
  if (errors.size() != errors_before) return false;
  for (const ScriptCheck& check : commands.script_checks()) {
    std::string error = check(out);
    if (!error.empty()) errors.push_back(eng::printable(error, kMaxMessage));
  }
  return errors.size() == errors_before;
}

}  // namespace app
