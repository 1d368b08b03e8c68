#pragma once
// The debug log: information and warning lines. Every line is echoed to stderr and appended to
// a log file when one is set; memory keeps only a window of the latest lines, so a process
// that runs for hours holds a bounded log. Substrings the scenario runner asks about are
// watched: their lines are counted (and the first one kept) however long the run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // The window: at most this many of the latest lines, and at most this many bytes of text.
  static constexpr std::size_t kWindowLines = 4096;
  static constexpr std::size_t kWindowBytes = std::size_t{512} * 1024;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text);
  void warning(std::string_view text);

  // The latest lines, oldest first (see kWindowLines).
  const std::deque<LogLine>& lines() const { return lines_; }
  // Lines containing `needle`, counted: every line since the last clear() for a watched
  // needle, else the lines in the window.
  int count(std::string_view needle) const;
  bool contains(std::string_view needle) const { return count(needle) > 0; }
  // The first line containing `needle`, with the same reach as count(); null when none.
  const std::string* first_with(std::string_view needle) const;
  // Counts the lines containing `needle` from now on, beyond the window; the lines already in
  // the window count too. Watching a needle twice does nothing more.
  void watch(std::string_view needle);
  // Lines logged since the last clear(), the ones gone from the window included.
  std::uint64_t total_lines() const { return total_; }
  // Forgets every line and every watched count (the needles stay watched).
  void clear();
  // A smaller or larger window, for tests; lines beyond it go at once.
  void set_window(std::size_t max_lines, std::size_t max_bytes);

  // Appends every later line to `path` (the folder must exist), each after the local date and
  // time it was logged ("2027-01-01 23:19:31.123 "); an empty path closes the file.
  [[nodiscard]] bool set_file(const std::filesystem::path& path);
  void set_echo(bool echo_to_stderr) { echo_ = echo_to_stderr; }
  bool echoes() const { return echo_; }

 private:
  struct Watch {
    int count = 0;
    std::string first;
  };
  void add(LogLevel level, std::string_view text);
  void trim();

  std::deque<LogLine> lines_;
  std::size_t bytes_ = 0;
  std::size_t max_lines_ = kWindowLines;
  std::size_t max_bytes_ = kWindowBytes;
  std::uint64_t total_ = 0;
  std::map<std::string, Watch, std::less<>> watched_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

// The process-wide debug log.
Log& log();

inline void log_info(std::string_view text) { log().info(text); }
inline void log_warning(std::string_view text) { log().warning(text); }

// A new log file for this launch of the program in `folder` (made if missing), named
// "paintball-<date>-<time>.<milliseconds>.log" so the names sort by age; older ones are removed
// so that, with the new one, the folder keeps the latest `keep` launches. Empty when the folder
// cannot be made.
std::filesystem::path launch_log_file(const std::filesystem::path& folder, std::size_t keep);

// `text` made safe to put into one log line or message: control bytes (NUL included) and DEL
// written as \xNN (a newline as \n), and cut after `max_bytes` (on a UTF-8 character
// boundary) with "..." and the full length in bytes, so no input can flood a message.
std::string printable(std::string_view text, std::size_t max_bytes = 64);

}  // namespace eng
