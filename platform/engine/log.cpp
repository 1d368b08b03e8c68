#include "platform/engine/log.h"

namespace eng {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::info(std::string_view text) { add(LogLevel::Info, text); }
void Log::warning(std::string_view text) { add(LogLevel::Warning, text); }

int Log::count(std::string_view needle) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.text.find(needle) != std::string::npos) ++n;
  return n;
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
  lines_.push_back({level, std::string(text)});
  const char* prefix = level == LogLevel::Warning ? "warning: " : "";
  if (echo_) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    std::fflush(file_);
  }
}

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace eng
