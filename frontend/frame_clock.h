#pragma once
// Frame timing of the window: the real time each frame took, the moment the next frame is
// due at the game's target frame rate, and the frame-rate readout (shown with --show-fps and
// summed up for the whole run). Times are steady-clock points; durations are seconds.

#include <chrono>
#include <cstdint>

namespace frontend {

class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  // Frames per second aimed for when the game asks for the platform default (-1 or 0).
  static constexpr int kDefaultFrameRate = 60;

  explicit FrameClock(Clock::time_point now) : last_(now), due_(now) {}

  // Seconds since the previous tick (or the start): the frame's real duration.
  float tick(Clock::time_point now);
  // Forgets the time that passed while the game was not running frames (in the background),
  // so the next frame does not cover it.
  void restart(Clock::time_point now) {
    last_ = now;
    due_ = now;
  }
  // When the next frame should start at `fps` frames per second (0 or less: the default).
  // Frames are due at a steady rhythm; after falling behind by more than a frame the rhythm
  // starts again from `now` rather than rushing to catch up.
  Clock::time_point next_due(int fps, Clock::time_point now);

 private:
  Clock::time_point last_;
  Clock::time_point due_;
};

// Frames per second over the last half second or so, and over the whole run.
class FpsCounter {
 public:
  static constexpr double kWindow = 0.5;  // seconds per readout

  // Counts one frame that lasted `frame_seconds` of which `work_seconds` were spent running
  // the game and drawing (the rest waiting for the frame to be due).
  void count(double frame_seconds, double work_seconds);

  // The latest readout: frames per second, and milliseconds of work per frame.
  double fps() const { return fps_; }
  double work_ms() const { return work_ms_; }
  // The whole run.
  uint64_t frames() const { return total_frames_; }
  double average_fps() const { return total_seconds_ > 0 ? static_cast<double>(total_frames_) / total_seconds_ : 0; }
  double average_work_ms() const {
    return total_frames_ ? total_work_ * 1000.0 / static_cast<double>(total_frames_) : 0;
  }

 private:
  int window_frames_ = 0;
  double window_seconds_ = 0, window_work_ = 0;
  double fps_ = 0, work_ms_ = 0;
  uint64_t total_frames_ = 0;
  double total_seconds_ = 0, total_work_ = 0;
};

}  // namespace frontend
