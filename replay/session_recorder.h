#pragma once
// Writes a session down as a scenario script that plays it again, between `recording begins`
// and `recording ends` (so that a file cut short is refused): the launch state (seed,
// every saved key, the statics that differ from their launch values), every input change on
// the frame it was felt, each frame whose time step is not 1/60 s, the application's pause
// reports, what the player did to a full-screen advert (closed it, watched or skipped a video:
// a window presents videos, so the replay holds each one until its recorded end), and once a
// second of play `expect checksum HEX` (state_checksum.h). Beside the
// script, FILE.checksums keeps the parts of each checksum by its count (the first, the
// second, ...: lines may be added to the script above them), so that a replay that comes out
// different names the first object or key that differs.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "platform/ad_services/simulated_ads.h"
#include "platform/input/input.h"
#include "session/frame_driver.h"

namespace app {

class SessionRecorder : public BetweenFrames {
 public:
  // Opens FILE (and FILE.checksums) for writing; `error` says why not.
  // Records the frames `frames` drives, from now until finish().
  SessionRecorder(std::filesystem::path file, std::string& error, FrameDriver& frames);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  bool is_open() const { return script_.is_open(); }
  const std::filesystem::path& file() const { return file_; }

  // A launch has opened its store and applied its setup; its opening scene comes next.
  void launched(eng::Engine& engine, std::string_view scene, uint64_t seed);
  // The application's pause report (the window behind a full-screen advert).
  void paused(bool paused) override;
  void before_frame(eng::Engine& engine, float unscaled_dt) override;
  void after_frame(eng::Engine& engine, float unscaled_dt) override;
  // A script played while recording: a command that feeds no input, plays no frame and is not
  // written otherwise (a click, a call, a pref or ads setting) is written as it stands.
  void script_command(std::string_view name, std::string_view text, bool ended) override;
  // Writes what is still waiting (frames played since the last line) and the closing
  // `recording ends`, and closes the files; false (see error()) when a write failed.
  [[nodiscard]] bool finish();
  const std::string& error() const { return error_; }

  // The sidecar of a recorded script.
  static std::filesystem::path checksums_file(const std::filesystem::path& script);

 private:
  void fed(const eng::InputFeed& feed);
  void advert_action(const eng::AdUserAction& action);
  void line(const std::string& text);
  void flush_frames();

  std::filesystem::path file_;
  FrameDriver& frames_;
  std::ofstream script_;
  std::ofstream parts_;
  int lines_ = 0;
  int launches_ = 0;
  int checksums_ = 0;
  long long pending_frames_ = 0;  // frames of 1/60 s played since the last line
  long long last_second_ = 0;     // whole seconds of play checked so far in this launch
  double played_ = 0;             // unscaled seconds played in this launch
  glm::ivec2 screen_{eng::Input::kDefaultScreenWidth, eng::Input::kDefaultScreenHeight};
  std::map<std::string, std::string> static_defaults_;
  bool videos_held_written_ = false;  // "ads video hold" is in the script
  long long frames_recorded_ = 0;     // every frame played while recording
  long long inputs_recorded_ = 0;     // input changes, advert actions and pause reports written
  long long command_frames_ = -1;     // frames_recorded_ when the running script command started
  long long command_inputs_ = 0;
  std::string error_;  // why the recording could not be written to the end
};

// The scenario line that feeds one input change again (e.g. "touch 0 640 360 down").
std::string feed_line(const eng::InputFeed& feed, glm::ivec2 screen);

// A number of the language that reads back as exactly `value`.
std::string exact_number(float value);

// A static's value as a token of the language, exact for floats.
std::string exact_value(const eng::Json& value);

}  // namespace app
