#include "scenario/scenario_script.h"

#include "scenario/script_values.h"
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
  // Lines that open or close a block, malformed or not, so that one bad `repeat` line is
  // not told again as a stray `end`.
  struct BlockLine {
    int number;
    Block block;
    bool told;  // already named as a malformed line
  };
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
    error.clear();
    if (sl.entry->check) error = sl.entry->check(sl.args);
    if (sl.entry->block != Block::none) blocks.push_back({number, sl.entry->block, !error.empty()});
    if (!error.empty()) {
      bad(number, where + sl.command + ": " + eng::printable(error, kMaxMessage));
      continue;
    }
    read.push_back(std::move(sl));
  }
  std::vector<const BlockLine*> unclosed;
  for (const BlockLine& b : blocks) {
    if (b.block == Block::opens) {
      unclosed.push_back(&b);
    } else if (!unclosed.empty()) {
      unclosed.pop_back();
    } else if (!b.told) {
      bad(b.number, out.file + ":" + std::to_string(b.number) + ": `end` without a `repeat` before it");
    }
  }
  for (const BlockLine* b : unclosed)
    if (!b->told) bad(b->number, out.file + ":" + std::to_string(b->number) + ": `repeat` without its `end`");
  if (!more_bad_lines.empty()) {
    std::string told = out.file + ": " + std::to_string(more_bad_lines.size()) + " more bad lines:";
    for (size_t i = 0; i < more_bad_lines.size() && i < kMoreLineNumbers; ++i) told.append(" ").append(std::to_string(more_bad_lines[i]));
    if (more_bad_lines.size() > kMoreLineNumbers) told += " ...";
    errors.push_back(std::move(told));
  }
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
