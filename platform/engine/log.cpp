/*
 * Keeps log lines in a bounded in-memory window and passes each one on to stderr and an optional
 * file. Both logging calls go through add(), which updates the watched needles, stores the line,
 * trims the window and then writes the outputs. Queries answer from the watch table when the
 * needle is watched and scan the window otherwise. The rest names and prunes per-launch log files
 * and escapes text for messages.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

namespace eng {

namespace {

// The local date and time now, to the millisecond; `compact` for file names.
std::string local_time_now(bool compact) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps only the part within the current second: 1234567 ms gives 567.
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, compact ? "%Y%m%d-%H%M%S" : "%Y-%m-%d %H:%M:%S", &local);
  // Written over the terminator that strftime left at text[n]. The zero padding (7 ms becomes
  // ".007") keeps names from the same second in time order.
  std::snprintf(text + n, sizeof text - n, ".%03lld", ms);
  return text;
}

}  // namespace

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::info(std::string_view text) { add(LogLevel::Info, text); }
void Log::warning(std::string_view text) { add(LogLevel::Warning, text); }

int Log::count(std::string_view needle) const {
  if (auto it = watched_.find(needle); it != watched_.end()) return it->second.count;
  int n = 0;
  for (const auto& line : lines_)
    if (line.text.find(needle) != std::string::npos) ++n;
  return n;
}

const std::string* Log::first_with(std::string_view needle) const {
  if (auto it = watched_.find(needle); it != watched_.end()) return it->second.count > 0 ? &it->second.first : nullptr;
  for (const auto& line : lines_)
    if (line.text.find(needle) != std::string::npos) return &line.text;
  return nullptr;
}

void Log::watch(std::string_view needle) {
  if (watched_.find(needle) != watched_.end()) return;
  Watch w;
  // Seeds the count from lines still in the window; trimmed ones can no longer be found.
  for (const auto& line : lines_) {
    if (line.text.find(needle) == std::string::npos) continue;
    if (w.count++ == 0) w.first = line.text;
  }
  watched_.emplace(std::string(needle), std::move(w));
}

void Log::clear() {
  lines_.clear();
  bytes_ = 0;
  total_ = 0;
  for (auto& [needle, w] : watched_) w = Watch{};
}

void Log::set_window(std::size_t max_lines, std::size_t max_bytes) {
  max_lines_ = max_lines;
  max_bytes_ = max_bytes;
  trim();
}

void Log::trim() {
  // Either limit alone drops lines from the front. A single line longer than max_bytes_ is dropped
  // too, leaving the window empty.
  while (!lines_.empty() && (lines_.size() > max_lines_ || bytes_ > max_bytes_)) {
    bytes_ -= lines_.front().text.size();
    lines_.pop_front();
  }
}

bool Log::set_file(const std::filesystem::path& path) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (path.empty()) return true;
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

void Log::add(LogLevel level, std::string_view text) {
  ++total_;
  // Watches see the line before trim() runs, so even a line too large for the window is counted.
  for (auto& [needle, w] : watched_) {
    if (text.find(needle) == std::string_view::npos) continue;
    if (w.count++ == 0) w.first = std::string(text);
  }
  lines_.push_back({level, std::string(text)});
  bytes_ += text.size();
  trim();
  const char* prefix = level == LogLevel::Warning ? "warning: " : "";
  if (echo_) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "%s %s%.*s\n", local_time_now(false).c_str(), prefix, static_cast<int>(text.size()),
                 text.data());
    // Flushed per line so that the text already logged is not lost in the stdio buffer if the
    // process dies.
    std::fflush(file_);
  }
}

std::filesystem::path launch_log_file(const std::filesystem::path& folder, std::size_t keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return {};
  std::vector<fs::path> old;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("paintball-") && name.ends_with(".log") && entry.is_regular_file(ec))
      old.push_back(entry.path());
  }
  std::sort(old.begin(), old.end());
  // Leaves one place for the new file: with keep = 3 and five old files, kept_old is 2 and the
  // loop removes the first three. A keep of 0 acts like 1.
  const std::size_t kept_old = keep > 0 ? keep - 1 : 0;
  for (std::size_t i = 0; i + kept_old < old.size(); ++i) fs::remove(old[i], ec);
  fs::path file = folder / ("paintball-" + local_time_now(true) + ".log");
  // Two launches in one millisecond: the later one takes the next free name.
  for (int n = 2; fs::exists(file, ec); ++n)
    file = folder / ("paintball-" + local_time_now(true) + "-" + std::to_string(n) + ".log");
  // Only the name is chosen here; the file is not created.
  return file;
}

Log& log() {
  static Log instance;
  return instance;
}

std::string printable(std::string_view text, std::size_t max_bytes) {
  std::size_t end = text.size();
  bool cut = false;
  if (end > max_bytes) {
    // Steps back while the first byte left out is a UTF-8 continuation byte. With "abcé" and a
    // limit of 4, text[4] is the second byte of "é", so end becomes 3.
    end = max_bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    cut = true;
  }
  std::string out;
  out.reserve(end + 8);
  for (char c : text.substr(0, end)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || u == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  if (cut) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace eng
