/*
 * Keeps one process-wide list of participants and calls their hooks around each frame and at the
 * other reports, in the order they joined. The list holds plain pointers and owns nothing, so a
 * participant must leave before it is destroyed.
 */
#include "session/between_frames.h"

#include <algorithm>

namespace app {

namespace {
std::vector<BetweenFrames*>& participants() {
  static std::vector<BetweenFrames*> list;
  return list;
}
}  // namespace

void join_between_frames(BetweenFrames& participant) {
  auto& list = participants();
  if (std::find(list.begin(), list.end(), &participant) == list.end()) list.push_back(&participant);
}

void leave_between_frames(BetweenFrames& participant) { std::erase(participants(), &participant); }

void play_frame(eng::Engine& engine, float unscaled_dt) {
  // A copy: a participant may leave (or another join) while the frame is played.
  const std::vector<BetweenFrames*> now = participants();
  for (BetweenFrames* p : now) p->before_frame(engine, unscaled_dt);
  engine.step_frame(unscaled_dt);
  // A participant that left during the frame may no longer exist, so its pointer is looked up in
  // the current list before use. One that joined during the frame is not in the copy and gets its
  // first frame hooks with the next frame.
  for (BetweenFrames* p : now)
    if (std::find(participants().begin(), participants().end(), p) != participants().end()) p->after_frame(engine, unscaled_dt);
}

void report_pause(eng::Engine& engine, bool paused) {
  engine.report_pause(paused);
  const std::vector<BetweenFrames*> now = participants();
  for (BetweenFrames* p : now) p->paused(paused);
}

void pass_covered_time(eng::Engine& engine, float real_seconds, AdvertOverGame& advert) {
  const std::vector<BetweenFrames*> now = participants();
  for (BetweenFrames* p : now) p->while_covered(engine, real_seconds, advert);
}

void report_script_command(std::string_view name, std::string_view text, bool ended) {
  const std::vector<BetweenFrames*> now = participants();
  for (BetweenFrames* p : now) p->script_command(name, text, ended);
}

}  // namespace app
