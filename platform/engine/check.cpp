/*
 * Ends the process when a check fails: both check_failed forms build one line giving the condition
 * or rule and its source position, then hand it to stop, which does not return.
 */
#include "platform/engine/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/log.h"

namespace eng {

namespace {
[[noreturn]] void stop(const std::string& text) {
  log().warning(text);
  if (!log().echoes()) std::fprintf(stderr, "%s\n", text.c_str());
  // abort need not flush open streams, so buffered output is written out first.
  std::fflush(nullptr);
  std::abort();
}
}  // namespace

void check_failed(const char* condition, const char* file, int line) {
  std::string text = "check failed: ";
  text.append(condition).append(" (").append(file).append(":").append(std::to_string(line)).append(")");
  stop(text);
}

void check_failed(const char* what, const char* rule, const std::source_location& where) {
  std::string text = "check failed: ";
  text.append(rule).append(": ").append(what).append(" (").append(where.file_name()).append(":");
  text.append(std::to_string(where.line())).append(")");
  stop(text);
}

}  // namespace eng
