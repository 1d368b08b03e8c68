#pragma once
// Frame time: scaled (game) and unscaled time, the time scale, the fixed physics step, the
// frame count and the target frame rate. All times are in seconds.

#include <cstdint>

namespace eng {

class Time {
 public:
  // Game time: advances by delta() each frame; stands still at time scale 0.
  double time() const { return time_; }
  float delta() const { return delta_; }
  // Real time since launch and the frame's real duration, unaffected by the time scale.
  double unscaled_time() const { return unscaled_time_; }
  float unscaled_delta() const { return unscaled_delta_; }

  float scale() const { return scale_; }
  void set_scale(float scale) { scale_ = scale < 0 ? 0 : scale; }

  // The fixed step of physics and fixed-step behaviours (0.02 s by default), and the time of
  // the step being run while inside a fixed step.
  float fixed_delta() const { return fixed_delta_; }
  void set_fixed_delta(float seconds) {
    if (seconds > 0) fixed_delta_ = seconds;
  }

  // Frames begun since launch (the first frame is frame 1).
  uint64_t frame_count() const { return frame_count_; }

  // The frame rate the front end aims for; -1 means the platform default.
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

  // Longest game time one frame may cover (so a stall does not run a burst of fixed steps).
  static constexpr float kMaxFrameDelta = 1.0f / 3.0f;

 private:
  friend class Engine;
  void begin_frame(float unscaled_dt) {
    ++frame_count_;
    unscaled_delta_ = unscaled_dt;
    unscaled_time_ += unscaled_dt;
    float dt = unscaled_dt > kMaxFrameDelta ? kMaxFrameDelta : unscaled_dt;
    delta_ = dt * scale_;
    time_ += delta_;
  }
  double time_ = 0;
  float delta_ = 0;
  double unscaled_time_ = 0;
  float unscaled_delta_ = 0;
  float scale_ = 1;
  float fixed_delta_ = 0.02f;
  uint64_t frame_count_ = 0;
  int target_frame_rate_ = -1;
};

}  // namespace eng
