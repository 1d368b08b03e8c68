#include "scenario/scenario_script.h"

#include <optional>

#include "platform/engine/log.h"
#include "scenario/script_values.h"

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

// Plays the blocks of `lines` (well nested, every `repeat` well formed) into `out`: each
// command of a block once per round, the `repeat` and `end` lines themselves left out.
// Returns "" or why the script is too long once unrolled.
std::string unroll(const std::string& file, const std::vector<ScriptLine>& lines, std::vector<ScriptLine>& out) {
  struct Open {
    size_t body;  // index of the block's first line
    long long rounds;
    long long round;
    int line;
  };
  std::vector<Open> open;
  size_t steps = 0;
  for (size_t i = 0; i < lines.size();) {
    const ScriptLine& l = lines[i];
    if (++steps > kMaxUnrolledCommands)
      return file + ":" + std::to_string(open.empty() ? l.number : open.front().line) +
             ": the repeats unroll to more than " + std::to_string(kMaxUnrolledCommands) + " commands";
    if (l.entry->block == Block::opens) {
      open.push_back({i + 1, *parse_integer(l.args[0].text), 1, l.number});
      ++i;
      continue;
    }
    if (l.entry->block == Block::closes) {
      Open& block = open.back();
      if (block.round < block.rounds) {
        ++block.round;
        i = block.body;
      } else {
        open.pop_back();
        ++i;
      }
      continue;
    }
    ScriptLine played = l;
    for (const Open& block : open) {
      if (!played.round.empty()) played.round += ", ";
      played.round.append("round ").append(std::to_string(block.round)).append(" of ");
      played.round.append(std::to_string(block.rounds)).append(" of the repeat at line ");
      played.round.append(std::to_string(block.line));
    }
    out.push_back(std::move(played));
    ++i;
  }
  return {};
}

// The bad lines of a script as they are found: the first ones told in full (the command list
// once); past them, only their numbers, on one line at the end, so a file of bad lines does
// not flood the output.
class BadLines {
 public:
  BadLines(Script& script, std::vector<std::string>& errors)
      : script_(script), errors_(errors), errors_before_(errors.size()) {
    script_.bad_lines = 0;
  }

  void add(int line_number, std::string message) {
    ++script_.bad_lines;
    if (errors_.size() - errors_before_ < kFullyToldFaults)
      errors_.push_back(std::move(message));
    else
      more_bad_lines_.push_back(line_number);
  }

  // " (commands: ...)" the first time it is asked for, then "".
  std::string command_list_once(const ScenarioCommands& commands) {
    if (listed_commands_) return {};
    listed_commands_ = true;
    return " (commands: " + suggestions(commands) + ")";
  }

  // The numbers of the bad lines not told in full.
  void tell_the_rest() {
    if (more_bad_lines_.empty()) return;
    std::string told = script_.file + ": " + std::to_string(more_bad_lines_.size()) + " more bad lines:";
    for (size_t i = 0; i < more_bad_lines_.size() && i < kMoreLineNumbers; ++i)
      told.append(" ").append(std::to_string(more_bad_lines_[i]));
    if (more_bad_lines_.size() > kMoreLineNumbers) told += " ...";
    errors_.push_back(std::move(told));
  }

 private:
  Script& script_;
  std::vector<std::string>& errors_;
  const size_t errors_before_;
  bool listed_commands_ = false;
  std::vector<int> more_bad_lines_;
};

// A line that opens or closes a block, malformed or not, so that one bad `repeat` line is
// not told again as a stray `end`.
struct BlockLine {
  int number;
  Block block;
  bool told;  // already named as a malformed line
};

// One line (not blank, not a comment) as a command with its checked arguments; nothing when it
// is bad, told to `bad`. A line that opens or closes a block joins `blocks` either way.
std::optional<ScriptLine> read_command(std::string_view line, int number, const std::string& file,
                                       const ScenarioCommands& commands, BadLines& bad,
                                       std::vector<BlockLine>& blocks) {
  const std::string where = file + ":" + std::to_string(number) + ": ";
  std::vector<Token> tokens;
  std::string error;
  if (!tokenize(line, tokens, error)) {
    bad.add(number, where + eng::printable(error, kMaxMessage));
    return std::nullopt;
  }
  ScriptLine sl;
  sl.number = number;
  sl.command = tokens.front().text;
  sl.args.assign(tokens.begin() + 1, tokens.end());
  sl.entry = tokens.front().quoted ? nullptr : commands.command(sl.command);
  if (!sl.entry) {
    bad.add(number, where + "unknown command " + echo(Token{sl.command, true}) + bad.command_list_once(commands));
    return std::nullopt;
  }
  error.clear();
  if (sl.entry->check) error = sl.entry->check(sl.args);
  if (sl.entry->block != Block::none) blocks.push_back({number, sl.entry->block, !error.empty()});
  if (!error.empty()) {
    bad.add(number, where + sl.command + ": " + eng::printable(error, kMaxMessage));
    return std::nullopt;
  }
  return sl;
}

// Every `repeat` closed by an `end` after it, and every `end` closing one.
void check_blocks(const std::string& file, const std::vector<BlockLine>& blocks, BadLines& bad) {
  std::vector<const BlockLine*> unclosed;
  for (const BlockLine& b : blocks) {
    if (b.block == Block::opens) {
      unclosed.push_back(&b);
    } else if (!unclosed.empty()) {
      unclosed.pop_back();
    } else if (!b.told) {
      bad.add(b.number, file + ":" + std::to_string(b.number) + ": `end` without a `repeat` before it");
    }
  }
  for (const BlockLine* b : unclosed)
    if (!b->told) bad.add(b->number, file + ":" + std::to_string(b->number) + ": `repeat` without its `end`");
}

}  // namespace

bool parse_script(std::string file, std::string_view text, const ScenarioCommands& commands, Script& out,
                  std::vector<std::string>& errors) {
  out.file = std::move(file);
  out.lines.clear();
  const size_t errors_before = errors.size();
  // A file saved with a byte-order mark starts with one; it is not part of the first command.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  BadLines bad(out, errors);
  std::vector<BlockLine> blocks;
  std::vector<ScriptLine> read;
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
    if (std::optional<ScriptLine> sl = read_command(line, number, out.file, commands, bad, blocks))
      read.push_back(std::move(*sl));
  }
  check_blocks(out.file, blocks, bad);
  bad.tell_the_rest();
  if (errors.size() != errors_before) return false;
  if (std::string error = unroll(out.file, read, out.lines); !error.empty()) {
    ++out.bad_lines;
    errors.push_back(std::move(error));
    out.lines.clear();
    return false;
  }
  for (const ScriptCheck& check : commands.script_checks()) {
    std::string error = check(out);
    if (!error.empty()) errors.push_back(eng::printable(error, kMaxMessage));
  }
  return errors.size() == errors_before;
}

}  // namespace app
