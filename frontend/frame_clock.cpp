/*
 * Measures how long frames take, moves the due time on by one period per frame, and averages the
 * frame rate.
 */
#include "frontend/frame_clock.h"

namespace frontend {

float FrameClock::tick(Clock::time_point now) {
  const std::chrono::duration<float> dt = now - last_;
  last_ = now;
  return dt.count() > 0 ? dt.count() : 0.0f;
}

FrameClock::Clock::time_point FrameClock::next_due(int fps, Clock::time_point now) {
  if (fps <= 0) fps = kDefaultFrameRate;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  due_ += period;
  // At 60 fps the period is about 16.7 ms: a due time 10 ms past is kept, one 20 ms past becomes
  // now.
  if (due_ + period < now) due_ = now;
  return due_;
}

void FpsCounter::count(double frame_seconds, double work_seconds) {
  ++total_frames_;
  total_seconds_ += frame_seconds;
  total_work_ += work_seconds;
  ++window_frames_;
  window_seconds_ += frame_seconds;
  window_work_ += work_seconds;
  if (window_seconds_ >= kWindow) {
    // The window holds at least kWindow seconds and one frame here, so neither division is by
    // zero.
    fps_ = window_frames_ / window_seconds_;
    work_ms_ = window_work_ * 1000.0 / window_frames_;
    window_frames_ = 0;
    window_seconds_ = window_work_ = 0;
  }
}

}  // namespace frontend
