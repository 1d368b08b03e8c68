#include "bot/bot_tutorial.h"

#include <string_view>

#include "bot/bot_screen.h"
#include "names/scene_names.h"
#include "platform/ui/text_widget.h"

namespace app {

namespace {

// How long the game may take to answer a worked control with the next line (the stick's
// lesson follows two seconds after the touch), before the bot works it again.
constexpr float kAnswerSeconds = 3.0f;
constexpr int kHoldFrames = 30;

bool has(const std::string& line, std::string_view word) { return line.find(word) != std::string::npos; }

std::string instruction_line(eng::Engine& engine) {
  eng::Object* o = engine.find(game::names::kTutorialInfoText);
  const auto* text = o ? o->get<eng::TextWidget>() : nullptr;
  return text ? text->text : std::string();
}

}  // namespace

std::string TutorialPlayer::control_for(const std::string& line) {
  // The icon names are in capitals in the lines; the stick and the pad are named in words.
  if (has(line, "TWO-SIDED ARROWS")) return "Mouse Scroll Wheel";
  if (has(line, "CROUCH")) return "Crouch";
  if (has(line, "ZOOM")) return "Zoom";
  if (has(line, "JUMP")) return "Jump";
  if (has(line, "FIRE")) return "Fire";
  if (has(line, "joystick")) return "stick";
  if (has(line, "pan ")) return "pad";
  return {};
}

void TutorialPlayer::reset() {
  line_.clear();
  since_answer_ = 1e9f;
  hold_frames_ = 0;
}

void TutorialPlayer::step(eng::Engine& engine, BotFingers& fingers, float dt) {
  since_answer_ += dt;
  if (hold_frames_ > 0) {
    // The stick pushed forward, the finger on the pad swiping to the right, crouch held.
    --hold_frames_;
    if (held_ == FingerJob::Pad && fingers.is_down(FingerJob::Pad))
      fingers.move_to(engine, FingerJob::Pad, fingers.at(FingerJob::Pad) + glm::vec2(3.0f, 0.0f));
    if (hold_frames_ == 0) fingers.lift(engine, held_);
    return;
  }
  // The end panel's OK, once it is shown.
  if (auto ok = button_point(engine, game::names::kTutorialOkButton)) {
    fingers.tap(engine, *ok);
    return;
  }
  const std::string line = instruction_line(engine);
  if (line != line_) {
    line_ = line;
    since_answer_ = 1e9f;
  }
  if (since_answer_ < kAnswerSeconds) return;
  const std::string control = control_for(line);
  if (control.empty()) return;
  std::optional<ControlOnScreen> where;
  FingerJob job = FingerJob::Tap;
  if (control == "stick") {
    where = stick_point(engine);
    job = FingerJob::Stick;
  } else if (control == "pad") {
    where = pad_point(engine);
    job = FingerJob::Pad;
  } else {
    where = touch_button_point(engine, control);
    if (control == "Crouch") job = FingerJob::Crouch;
  }
  if (!where) return;  // its icon is not on screen yet
  since_answer_ = 0.0f;
  if (job == FingerJob::Tap) {
    fingers.tap(engine, where->point);
    return;
  }
  fingers.put_down(engine, job, where->point);
  held_ = job;
  hold_frames_ = kHoldFrames;
  // The stick: pushed forward to near the ring's edge.
  if (job == FingerJob::Stick) fingers.move_to(engine, job, where->point + glm::vec2(0.0f, where->half_size.y * 0.8f));
}

}  // namespace app
