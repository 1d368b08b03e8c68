#pragma once
// The debug log: information and warning lines. Every line is kept in memory (tests and the
// scenario runner read it), echoed to stderr and appended to a log file when one is set.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  ~Log();
  void info(std::string_view text);
  void warning(std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  // Lines containing `needle`, counted.
  int count(std::string_view needle) const;
  bool contains(std::string_view needle) const { return count(needle) > 0; }
  void clear() { lines_.clear(); }

  // Appends every later line to `path` (the folder must exist); an empty path closes the file.
  bool set_file(const std::filesystem::path& path);
  void set_echo(bool echo_to_stderr) { echo_ = echo_to_stderr; }

 private:
  void add(LogLevel level, std::string_view text);
  std::vector<LogLine> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

// The process-wide debug log.
Log& log();

inline void log_info(std::string_view text) { log().info(text); }
inline void log_warning(std::string_view text) { log().warning(text); }

}  // namespace eng
