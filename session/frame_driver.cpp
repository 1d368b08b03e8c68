/*
 * Runs the hooks of one driver's participants around each frame: with A joined before B, the order
 * is A's and B's before_frame, the engine's step, then A's and B's after_frame. Each driver has
 * its own list of unowned pointers, so joining one driver does not join another, and a participant
 * must leave before it is destroyed.
 */
#include "session/frame_driver.h"

#include <algorithm>

namespace app {

// Compares addresses without dereferencing them, so it can be asked about a participant that may
// already be destroyed.
bool FrameDriver::joined(const BetweenFrames* participant) const {
  return std::find(participants_.begin(), participants_.end(), participant) != participants_.end();
}

void FrameDriver::join(BetweenFrames& participant) {
  if (!joined(&participant)) participants_.push_back(&participant);
}

void FrameDriver::leave(BetweenFrames& participant) { std::erase(participants_, &participant); }

void FrameDriver::play_frame(eng::Engine& engine, float unscaled_dt) {
  // A copy: a participant may leave (or another join) while the frame is played.
  const std::vector<BetweenFrames*> now = participants_;
  for (BetweenFrames* p : now) p->before_frame(engine, unscaled_dt);
  engine.step_frame(unscaled_dt);
  for (BetweenFrames* p : now)
    if (joined(p)) p->after_frame(engine, unscaled_dt);
}

void FrameDriver::report_pause(eng::Engine& engine, bool paused) {
  engine.report_pause(paused);
  const std::vector<BetweenFrames*> now = participants_;
  for (BetweenFrames* p : now) p->paused(paused);
}

void FrameDriver::pass_covered_time(eng::Engine& engine, float real_seconds, AdvertOverGame& advert) {
  const std::vector<BetweenFrames*> now = participants_;
  for (BetweenFrames* p : now) p->while_covered(engine, real_seconds, advert);
}

void FrameDriver::report_script_command(std::string_view name, std::string_view text, bool ended) {
  // Copied so that a hook that joins or leaves cannot invalidate the loop's iterators.
  const std::vector<BetweenFrames*> now = participants_;
  for (BetweenFrames* p : now) p->script_command(name, text, ended);
}

}  // namespace app
