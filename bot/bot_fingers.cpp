/*
 * Feeds the bot's finger and wheel changes into the engine's Input and records, per job, whether
 * that finger is down and where. feeding_ is raised around those calls so that Autoplay's observer
 * does not take the bot's own press for a person's. tap() starts a timed press that tick() ends,
 * so tick() has to run before each frame.
 */
#include "bot/bot_fingers.h"

#include "platform/input/input.h"

namespace app {

// Ids run from 4 to 9, so Input has to allow at least ten fingers.
static_assert(BotFingers::kFirstId + BotFingers::kJobs <= eng::Input::kMaxFingers);

bool BotFingers::any_down() const {
  for (const Finger& f : fingers_)
    if (f.down) return true;
  return false;
}

bool BotFingers::put_down(eng::Engine& engine, FingerJob job, glm::vec2 pixels) {
  eng::Input* input = engine.service<eng::Input>();
  if (!input) return false;
  Finger& f = fingers_[index(job)];
  feeding_ = true;
  if (f.down) static_cast<void>(input->finger_up(id(job), f.at));  // it was down: taken
  f.down = input->finger_down(id(job), pixels);
  feeding_ = false;
  f.at = pixels;
  // Clears any old tap countdown; tap() therefore sets its own count only after this returns.
  f.frames_left = -1;
  return f.down;
}

bool BotFingers::move_to(eng::Engine& engine, FingerJob job, glm::vec2 pixels) {
  Finger& f = fingers_[index(job)];
  if (!f.down) return put_down(engine, job, pixels);
  if (f.at == pixels) return true;
  eng::Input* input = engine.service<eng::Input>();
  if (!input) return false;
  feeding_ = true;
  const bool moved = input->finger_move(id(job), pixels);
  feeding_ = false;
  // A refused move keeps the old point, so the next one starts from there.
  if (moved) f.at = pixels;
  return moved;
}

void BotFingers::lift(eng::Engine& engine, FingerJob job) {
  Finger& f = fingers_[index(job)];
  if (!f.down) return;
  if (eng::Input* input = engine.service<eng::Input>()) {
    feeding_ = true;
    static_cast<void>(input->finger_up(id(job), f.at));  // it was down: taken
    feeding_ = false;
  }
  // Marked up even without an input service, so the job can be used again.
  f.down = false;
  f.frames_left = -1;
}

void BotFingers::lift_all(eng::Engine& engine) {
  for (int j = 0; j < kJobs; ++j) lift(engine, static_cast<FingerJob>(j));
}

void BotFingers::wheel(eng::Engine& engine, float notches) {
  if (eng::Input* input = engine.service<eng::Input>()) {
    feeding_ = true;
    input->add_wheel(notches);
    feeding_ = false;
  }
}

bool BotFingers::tap(eng::Engine& engine, glm::vec2 pixels, int frames) {
  if (tapping()) return false;
  if (!put_down(engine, FingerJob::Tap, pixels)) return false;
  fingers_[index(FingerJob::Tap)].frames_left = frames;
  return true;
}

bool BotFingers::tick(eng::Engine& engine) {
  Finger& f = fingers_[index(FingerJob::Tap)];
  if (!f.down || f.frames_left < 0) return false;
  // With frames = 2, the first tick leaves 1 and holds; the second reaches 0 and lifts.
  if (--f.frames_left > 0) return false;
  lift(engine, FingerJob::Tap);
  return true;
}

}  // namespace app
