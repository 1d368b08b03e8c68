#include "platform/input/input.h"

#include <cmath>
#include <string>

#include "platform/engine/log.h"

namespace eng {

void Input::Switch::feed(bool down) {
  if (down == fed) return;  // no change from what is already on its way
  fed = down;
  pending.push_back(down);
}

void Input::Switch::latch() {
  went_down = false;
  went_up = false;
  if (pending.empty()) return;
  held = pending.front();
  pending.pop_front();
  (held ? went_down : went_up) = true;
}

void Input::set_key(Key key, bool down) {
  const size_t i = index(key);
  if (i >= kKeyCount) {
    log_warning("input: key number " + std::to_string(i) + " does not exist; ignored");
    return;
  }
  switches_[i].feed(down);
}

void Input::set_mouse_button(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) {
    log_warning("input: mouse button " + std::to_string(button) + " does not exist (0 left, 1 right, 2 middle); ignored");
    return;
  }
  switches_[kKeyCount + static_cast<size_t>(button)].feed(down);
}

void Input::set_mouse_position(glm::vec2 pixels) {
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
    log_warning("input: mouse position is not a finite point; ignored");
    return;
  }
  fed_mouse_position_ = pixels;
}

void Input::add_wheel(float delta) {
  if (!std::isfinite(delta)) {
    log_warning("input: wheel movement is not a finite number; ignored");
    return;
  }
  fed_wheel_ += delta;
}

void Input::set_screen_size(int width, int height) {
  if (width < 1 || height < 1) {
    log_warning("input: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                " refused; keeping " + std::to_string(screen_width_) + "x" + std::to_string(screen_height_));
    return;
  }
  screen_width_ = width;
  screen_height_ = height;
}

bool Input::key_down(Key key) const { return index(key) < kKeyCount && switches_[index(key)].went_down; }
bool Input::key_held(Key key) const { return index(key) < kKeyCount && switches_[index(key)].held; }
bool Input::key_up(Key key) const { return index(key) < kKeyCount && switches_[index(key)].went_up; }

const Input::Switch* Input::mouse_switch(int button) const {
  if (button < 0 || button >= kMouseButtons) return nullptr;
  return &switches_[kKeyCount + static_cast<size_t>(button)];
}

bool Input::mouse_down(int button) const {
  const Switch* s = mouse_switch(button);
  return s && s->went_down;
}
bool Input::mouse_held(int button) const {
  const Switch* s = mouse_switch(button);
  return s && s->held;
}
bool Input::mouse_up(int button) const {
  const Switch* s = mouse_switch(button);
  return s && s->went_up;
}

bool Input::back_pressed() const { return key_down(Key::Escape) || key_down(Key::Back); }

void Input::frame_begin(float /*unscaled_dt*/) {
  for (Switch& s : switches_) s.latch();
  mouse_position_ = fed_mouse_position_;
  wheel_delta_ = fed_wheel_;
  fed_wheel_ = 0;
}

}  // namespace eng
