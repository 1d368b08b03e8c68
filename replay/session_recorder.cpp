#include "replay/session_recorder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/input/keys.h"
#include "platform/store/store.h"
#include "replay/state_checksum.h"
#include "scenario/scenario_runner.h"
#include "scenario/script_tokens.h"

namespace app {

namespace {

std::string in_quotes(std::string_view s) { return spell(Token{std::string(s), true}); }

// One line of the sidecar holds a part's name; line breaks and tabs would split it.
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return s;
}

// A touch point on the 1280x720 reference canvas whose scaling back to the screen (as the
// `touch` command does it) gives exactly `pixel`.
float canvas_coordinate(float pixel, int screen, int reference) {
  const auto back = [&](float c) { return c * static_cast<float>(screen) / static_cast<float>(reference); };
  float c = pixel * static_cast<float>(reference) / static_cast<float>(screen);
  if (back(c) == pixel) return c;
  float up = c, down = c;
  for (int i = 0; i < 8; ++i) {
    up = std::nextafter(up, INFINITY);
    down = std::nextafter(down, -INFINITY);
    if (back(up) == pixel) return up;
    if (back(down) == pixel) return down;
  }
  return c;
}

}  // namespace

std::string exact_number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string exact_value(const eng::Json& value) {
  if (value.is_string()) return in_quotes(value.get<std::string>());
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return value.dump();
  if (value.is_number()) return exact_number(static_cast<float>(value.get<double>()));
  if (value.is_array()) {
    std::string out;
    for (const auto& e : value) {
      if (!out.empty()) out += ',';
      out += e.is_number() ? exact_number(static_cast<float>(e.get<double>())) : e.dump();
    }
    return out;
  }
  return in_quotes(value.dump());
}

std::string feed_line(const eng::InputFeed& f, glm::ivec2 screen) {
  using Kind = eng::InputFeed::Kind;
  const char* buttons[] = {"left", "right", "middle"};
  switch (f.kind) {
    case Kind::Key:
      return "key " + std::string(eng::key_name(static_cast<eng::Key>(f.code))) + (f.down ? " down" : " up");
    case Kind::MouseButton:
      return std::string("mouse ") + buttons[f.code] + (f.down ? " down" : " up");
    case Kind::MousePosition:
      return "mouse at " + exact_number(f.at.x) + " " + exact_number(f.at.y);
    case Kind::Wheel:
      return "wheel " + exact_number(f.at.x);
    case Kind::ScreenSize:
      return "screen " + std::to_string(f.code) + " " + std::to_string(static_cast<int>(f.at.y));
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp: {
      const char* change = f.kind == Kind::FingerDown ? "down" : f.kind == Kind::FingerMove ? "move" : "up";
      const float x = canvas_coordinate(f.at.x, screen.x, eng::Input::kDefaultScreenWidth);
      const float y = canvas_coordinate(f.at.y, screen.y, eng::Input::kDefaultScreenHeight);
      const std::string id = "touch " + std::to_string(f.code) + " ";
      // Canvas points scaled to some screen sizes cannot reach every pixel: then in pixels.
      const bool exact =
          x * static_cast<float>(screen.x) / static_cast<float>(eng::Input::kDefaultScreenWidth) == f.at.x &&
          y * static_cast<float>(screen.y) / static_cast<float>(eng::Input::kDefaultScreenHeight) == f.at.y;
      if (!exact) return id + exact_number(f.at.x) + " " + exact_number(f.at.y) + " " + change + " pixels";
      return id + exact_number(x) + " " + exact_number(y) + " " + change;
    }
  }
  return "# unknown input change";
}

std::filesystem::path SessionRecorder::checksums_file(const std::filesystem::path& script) {
  std::filesystem::path p = script;
  p += ".checksums";
  return p;
}

SessionRecorder::SessionRecorder(std::filesystem::path file, std::string& error, FrameDriver& frames)
    : file_(std::move(file)), frames_(frames) {
  script_.open(file_, std::ios::out | std::ios::trunc);
  parts_.open(checksums_file(file_), std::ios::out | std::ios::trunc);
  if (script_) {
    line("# A recorded session: replay it with paintball --headless --script " + file_.filename().string());
    line("recording begins");
    // A file that opens but takes nothing (a full disk, /dev/full) fails now, not at exit.
    script_.flush();
  }
  if (!script_ || !parts_.flush()) {
    const int why = errno;
    error = "cannot write the recording " + file_.string() + (why != 0 ? ": " + std::string(std::strerror(why)) : "");
    script_.close();
    parts_.close();
    return;
  }
  // The statics hold their launch values until the first launch's setup changes them.
  for (const std::string& name : eng::statics().names())
    static_defaults_[name] = exact_value(eng::statics().read(name));
  frames_.join(*this);
}

SessionRecorder::~SessionRecorder() {
  // A recording the program did not finish itself (it stopped on another error) is finished
  // here; a write that fails then has no caller left to tell but the log.
  if (is_open() && !finish()) eng::log_warning(error_);
}

void SessionRecorder::line(const std::string& text) {
  script_ << text << '\n';
  ++lines_;
}

void SessionRecorder::flush_frames() {
  if (pending_frames_ == 0) return;
  line("frames " + std::to_string(pending_frames_));
  pending_frames_ = 0;
}

void SessionRecorder::launched(eng::Engine& engine, std::string_view scene, uint64_t seed) {
  if (!is_open()) return;
  flush_frames();
  played_ = 0;
  last_second_ = 0;
  screen_ = {eng::Input::kDefaultScreenWidth, eng::Input::kDefaultScreenHeight};
  if (launches_++ == 0) {
    line("seed " + std::to_string(seed));
    if (!engine.application().developer_keys()) line("devkeys off");
    line("pref clear");
    if (const eng::Store* store = engine.service<eng::Store>())
      for (const eng::StoreEntry& e : store->entries()) {
        if (const auto* i = std::get_if<std::int32_t>(&e.value))
          line("pref int " + in_quotes(e.key) + " " + std::to_string(*i));
        else
          line("pref str " + in_quotes(e.key) + " " + in_quotes(std::get<std::string>(e.value)));
      }
    for (const std::string& name : eng::statics().names()) {
      const std::string now = exact_value(eng::statics().read(name));
      auto it = static_defaults_.find(name);
      if (it == static_defaults_.end() || it->second != now)
        line(std::string("static ").append(name).append(" ").append(now));
    }
    line("launch " + in_quotes(scene));
  } else {
    // The store is reopened from the same folder: it holds what the last launch saved.
    line("relaunch " + in_quotes(scene));
  }
  if (eng::Input* input = engine.service<eng::Input>()) {
    screen_ = {input->screen_width(), input->screen_height()};
    // A window set its size before the launch was told of it: a replay starts at the
    // reference size, where the recorded mouse points and touches would land elsewhere.
    if (screen_ != glm::ivec2{eng::Input::kDefaultScreenWidth, eng::Input::kDefaultScreenHeight})
      line("screen " + std::to_string(screen_.x) + " " + std::to_string(screen_.y));
    input->add_feed_observer([this](const eng::InputFeed& f) { fed(f); });
  }
  if (auto* ads = engine.service<eng::SimulatedAds>())
    ads->add_user_observer([this](const eng::AdUserAction& a) { advert_action(a); });
}

void SessionRecorder::before_frame(eng::Engine& engine, float) {
  if (!is_open() || videos_held_written_) return;
  // A window presents videos itself: they end when the player watched or skipped them.
  const auto* ads = engine.service<eng::SimulatedAds>();
  if (!ads || !ads->videos_wait_for_finish()) return;
  flush_frames();
  line("ads video hold");
  videos_held_written_ = true;
}

void SessionRecorder::advert_action(const eng::AdUserAction& a) {
  if (!is_open()) return;
  flush_frames();
  ++inputs_recorded_;
  switch (a.kind) {
    case eng::AdUserAction::Kind::CloseInterstitial:
      line("ads interstitial close");
      break;
    case eng::AdUserAction::Kind::CloseCrossPromotion:
      line("ads crosspromo close");
      break;
    case eng::AdUserAction::Kind::FinishVideo:
      line("ads video finish " + a.video_result);
      break;
  }
}

void SessionRecorder::fed(const eng::InputFeed& f) {
  if (!is_open()) return;
  flush_frames();
  ++inputs_recorded_;
  line(feed_line(f, screen_));
  if (f.kind == eng::InputFeed::Kind::ScreenSize) screen_ = {f.code, static_cast<int>(f.at.y)};
}

void SessionRecorder::paused(bool paused) {
  if (!is_open()) return;
  flush_frames();
  ++inputs_recorded_;
  line(paused ? "pause" : "resume");
}

void SessionRecorder::after_frame(eng::Engine& engine, float unscaled_dt) {
  if (!is_open()) return;
  ++frames_recorded_;
  if (unscaled_dt == ScenarioRunner::kFrameSeconds) {
    ++pending_frames_;
  } else {
    flush_frames();
    line("frame " + exact_number(unscaled_dt));
  }
  played_ += unscaled_dt;
  const auto second = static_cast<long long>(std::floor(played_));
  if (second <= last_second_) return;
  last_second_ = second;
  flush_frames();
  const StateChecksum sum = state_checksum(engine);
  line("expect checksum " + checksum_hex(sum.total));
  parts_ << "checksum " << ++checksums_ << ' ' << checksum_hex(sum.total) << '\n';
  for (const ChecksumPart& p : sum.parts) parts_ << one_line(p.name) << '\t' << checksum_hex(p.hash) << '\n';
}

void SessionRecorder::script_command(std::string_view name, std::string_view text, bool ended) {
  if (!is_open()) return;
  if (!ended) {
    command_frames_ = frames_recorded_;
    command_inputs_ = inputs_recorded_;
    return;
  }
  // Written by the recorder in its own terms (launches, frames, the bot's and the script's
  // input changes), or no part of the play (expectations, pictures, the object dump).
  static const std::set<std::string_view, std::less<>> kWrittenOtherwise = {
      "launch", "relaunch", "frames", "wait",       "frame",     "until",
      "expect", "autoplay", "dump",   "screenshot", "recording", "screen"};
  const bool plain = command_frames_ == frames_recorded_ && command_inputs_ == inputs_recorded_;
  command_frames_ = -1;
  if (!plain || kWrittenOtherwise.contains(name)) return;
  flush_frames();
  line(std::string(text));
}

bool SessionRecorder::finish() {
  if (!is_open()) return error_.empty();
  frames_.leave(*this);
  flush_frames();
  line("recording ends");
  script_.flush();
  parts_.flush();
  if (!script_ || !parts_) {
    const int why = errno;
    error_ = "the recording " + file_.string() + " could not be written to the end" +
             (why != 0 ? ": " + std::string(std::strerror(why)) : "");
  }
  script_.close();
  parts_.close();
  return error_.empty();
}

}  // namespace app
