// Frame timing: real frame durations, a steady rhythm at the target frame rate that does not
// rush after a stall, and the frame-rate readout.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/frame_clock.h"
#include "frontend/screenshot.h"

namespace {

using frontend::FrameClock;
using Clock = FrameClock::Clock;
using std::chrono::milliseconds;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FrameClockTest, TicksGiveRealFrameTimes) {
  const Clock::time_point t0{};
  FrameClock c(t0);
  EXPECT_FLOAT_EQ(c.tick(t0 + milliseconds(20)), 0.02f);
  EXPECT_FLOAT_EQ(c.tick(t0 + milliseconds(25)), 0.005f);
  c.restart(t0 + milliseconds(5000));
  EXPECT_FLOAT_EQ(c.tick(t0 + milliseconds(5016)), 0.016f) << "the time in the background is not a frame";
}

TEST(FrameClockTest, FramesAreDueAtASteadyRhythmThatDoesNotRushToCatchUp) {
  const Clock::time_point t0{};
  FrameClock c(t0);
  // Work that takes a varying time still gives frames every 1/50 s.
  EXPECT_NEAR(ms(c.next_due(50, t0 + milliseconds(3)) - t0), 20.0, 1e-6);
  EXPECT_NEAR(ms(c.next_due(50, t0 + milliseconds(35)) - t0), 40.0, 1e-6);
  // A stall of a few frames: the next frame is due at once, and the rhythm starts from there.
  EXPECT_NEAR(ms(c.next_due(50, t0 + milliseconds(200)) - t0), 200.0, 1e-6);
  EXPECT_NEAR(ms(c.next_due(50, t0 + milliseconds(201)) - t0), 220.0, 1e-6);
  // The platform default is 60 frames a second.
  FrameClock d(t0);
  EXPECT_NEAR(ms(d.next_due(-1, t0) - t0), 1000.0 / 60, 1e-3);
}

TEST(FpsCounterTest, ReadsOutEveryHalfSecondAndAveragesTheRun) {
  frontend::FpsCounter f;
  // Frame times that add up exactly: 16 frames of 1/32 s are half a second.
  for (int i = 0; i < 15; ++i) f.count(1.0 / 32, 0.010);
  EXPECT_EQ(f.fps(), 0.0) << "no readout before half a second";
  f.count(1.0 / 32, 0.010);
  EXPECT_NEAR(f.fps(), 32.0, 1e-9);
  EXPECT_NEAR(f.work_ms(), 10.0, 1e-9);
  for (int i = 0; i < 32; ++i) f.count(1.0 / 64, 0.004);
  EXPECT_NEAR(f.fps(), 64.0, 1e-9);
  EXPECT_EQ(f.frames(), 48u);
  EXPECT_NEAR(f.average_fps(), 48.0, 1e-9);  // 48 frames in 1 s
  EXPECT_NEAR(f.average_work_ms(), (16 * 10.0 + 32 * 4.0) / 48, 1e-9);
}

TEST(ScreenshotRowsTest, RowsAreTurnedTopFirstAndMadeOpaque) {
  // 2 x 2: bottom row red, top row green, half transparent.
  const std::vector<unsigned char> gl = {255, 0, 0, 128, 255, 0, 0, 128, 0, 255, 0, 128, 0, 255, 0, 128};
  const std::vector<unsigned char> png = frontend::image_rows(gl, 2, 2);
  EXPECT_EQ(png, (std::vector<unsigned char>{0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}));
}

}  // namespace
