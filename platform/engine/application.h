#pragma once
// The application as the game sees it: open a web address, quit, keep the screen awake, and
// whether the application is in the foreground. The front end (or the headless runner)
// decides what opening an address means.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Application {
 public:
  // Opens an http or https address; anything else is refused with a warning line. Without an
  // opener (headless) the address is only logged.
  void open_url(std::string_view url);
  void set_url_opener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  void quit();
  bool quit_requested() const { return quit_requested_; }

  void set_keep_screen_awake(bool on) { keep_awake_ = on; }
  bool keep_screen_awake() const { return keep_awake_; }

  bool paused() const { return paused_; }
  // The testing keys of the menus (coins, erasing progress): on for scenario runs and with
  // --dev-keys, off for a person playing, whose D key strafes.
  // Whether the device can vibrate (a phone's motor). Neither the desktop window, the browser
  // page nor a headless run has one, so a vibration setting there has nothing to switch.
  void set_can_vibrate(bool on) { can_vibrate_ = on; }
  bool can_vibrate() const { return can_vibrate_; }
  void set_developer_keys(bool on) { developer_keys_ = on; }
  bool developer_keys() const { return developer_keys_; }

 private:
  friend class Engine;
  std::function<void(const std::string&)> opener_;
  bool quit_requested_ = false;
  bool keep_awake_ = false;
  bool paused_ = false;
  bool developer_keys_ = false;
  bool can_vibrate_ = false;
};

// Whether `url` is an address the application may open (http:// or https:// with a host).
bool is_openable_url(std::string_view url);

}  // namespace eng
