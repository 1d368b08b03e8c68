/*
 * Lets a web address through to the installed opener only after a prefix and character check, and
 * latches a quit request that stays set and is logged once.
 */
#include "platform/engine/application.h"

#include "platform/engine/log.h"

namespace eng {

bool is_openable_url(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://")
    rest = url.substr(7);
  else if (url.substr(0, 8) == "https://")
    rest = url.substr(8);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  // The cast keeps UTF-8 bytes above 0x7f from turning negative where char is signed and being
  // refused as controls.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // no spaces or controls
  return true;
}

void Application::open_url(std::string_view url) {
  if (!is_openable_url(url)) {
    log_warning("refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
    return;
  }
  log_info("Opening URL: " + std::string(url));
  if (opener_) opener_(std::string(url));
}

void Application::quit() {
  if (!quit_requested_) log_info("Application quit requested");
  quit_requested_ = true;
}

}  // namespace eng
