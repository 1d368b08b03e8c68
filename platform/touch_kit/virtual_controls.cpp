/*
 * Gathers input from keys, mouse, fingers and the script into named buttons and axes that hold
 * still for a frame. Button changes go into queues and motion into sums; frame_begin then rolls
 * the fed motion over, maps keys and mouse, works the fingers, lets each live control feed, and
 * last latches one change per button and totals each axis. Controls thus get their contacts before
 * they feed, and motion they add counts in the same frame. The contact list is shared: map_devices
 * handles the mouse's entry, work_fingers the others, and remove_control drops those of a control
 * that goes away.
 */
#include "platform/touch_kit/virtual_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/check.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/touch_kit/touch_control.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_system.h"

namespace eng {

namespace {

template <size_t N>
int index_in(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

template <size_t N>
std::string listed(const std::array<std::string_view, N>& names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "\"" : ", \"") + std::string(n) + "\"";
  return out;
}

uint8_t bit(ControlSource source) { return static_cast<uint8_t>(1u << static_cast<unsigned>(source)); }

// Relies on the two walking axes standing first in kAxes; reordering that array would clamp the
// wrong ones.
bool is_move_axis(size_t i) { return i < 2; }  // "Horizontal", "Vertical"

}  // namespace

bool VirtualControls::is_button(std::string_view name) { return index_in(kButtons, name) >= 0; }
bool VirtualControls::is_axis(std::string_view name) { return index_in(kAxes, name) >= 0; }

// A null what makes the lookup silent, as the queries use it; a feeding call passes its verb for
// the warning.
int VirtualControls::button_index(std::string_view name, const char* what) const {
  const int i = index_in(kButtons, name);
  if (i < 0 && what)
    log_warning("touch controls: no button \"" + std::string(name) + "\" to " + what +
                " (buttons: " + listed(kButtons) + ")");
  return i;
}

int VirtualControls::axis_index(std::string_view name, const char* what) const {
  const int i = index_in(kAxes, name);
  if (i < 0 && what)
    log_warning("touch controls: no axis \"" + std::string(name) + "\" to " + what + " (axes: " + listed(kAxes) + ")");
  return i;
}

// Only a change of the combined state is queued. If Keys holds Jump and Touch joins, holders gains
// a bit but nothing is queued; when Keys lets go, Touch still keeps the button down, and the up is
// queued once the last bit clears.
void VirtualControls::feed(Button& b, ControlSource source, bool down) {
  b.holders = down ? (b.holders | bit(source)) : (b.holders & ~bit(source));
  const bool now = b.holders != 0;
  if (now == b.fed) return;
  b.fed = now;
  b.pending.push_back(now);
}

bool VirtualControls::hold(std::string_view button, ControlSource source, bool down) {
  const int i = button_index(button, down ? "hold" : "let go");
  if (i < 0) return false;
  feed(buttons_[static_cast<size_t>(i)], source, down);
  return true;
}

// Queues a down and an up in one call, felt one per frame. While another source holds the button,
// holders does not reach zero, so the tap queues nothing; a hold by the script itself is ended by
// it.
bool VirtualControls::tap(std::string_view button) {
  const int i = button_index(button, "tap");
  if (i < 0) return false;
  Button& b = buttons_[static_cast<size_t>(i)];
  feed(b, ControlSource::Script, true);
  feed(b, ControlSource::Script, false);
  return true;
}

bool VirtualControls::set_axis(std::string_view axis, float value) {
  const int i = axis_index(axis, "set");
  if (i < 0) return false;
  if (!std::isfinite(value)) {
    log_warning("touch controls: axis \"" + std::string(axis) + "\" cannot rest at a value that is not finite");
    return false;
  }
  axes_[static_cast<size_t>(i)].rest = value;
  return true;
}

bool VirtualControls::add_motion(std::string_view axis, float delta) {
  const int i = axis_index(axis, "move");
  if (i < 0 || !std::isfinite(delta)) return false;
  axes_[static_cast<size_t>(i)].fed_motion += delta;
  return true;
}

// Writes motion directly, so it counts only when called during frame_begin, after fed_motion has
// been moved there; add_motion is the way in at other times.
void VirtualControls::add_frame_motion(std::string_view axis, float delta) {
  const int i = axis_index(axis, "move");
  if (i < 0 || !std::isfinite(delta)) return;
  axes_[static_cast<size_t>(i)].motion += delta;
}

void VirtualControls::set_pixels_per_point(float pixels) {
  if (std::isfinite(pixels) && pixels > 0.0f) pixels_per_point_ = pixels;
}

void VirtualControls::add_mouse_look(glm::vec2 pixels) {
  // Ten pixels to the right with a mouse tuning of 1 give 10 * 0.08 = 0.8 look units.
  glm::vec2 look = pixels * (kMouseLookPerPixel * look_.mouse);
  if (look_.invert) look.y = -look.y;
  look_with_pointer(look);
}

void VirtualControls::add_stick_look(glm::vec2 look) {
  const glm::vec2 turn = tuned_touch_look(look);
  static_cast<void>(add_motion("Mouse X", turn.x));
  static_cast<void>(add_motion("Mouse Y", turn.y));
}

glm::vec2 VirtualControls::tuned_touch_look(glm::vec2 turn) const {
  turn *= look_.touch;
  if (look_.invert) turn.y = -turn.y;
  return turn;
}

bool VirtualControls::down(std::string_view button) const {
  const int i = button_index(button, nullptr);
  return i >= 0 && buttons_[static_cast<size_t>(i)].went_down;
}

bool VirtualControls::held(std::string_view button) const {
  const int i = button_index(button, nullptr);
  return i >= 0 && buttons_[static_cast<size_t>(i)].held;
}

bool VirtualControls::up(std::string_view button) const {
  const int i = button_index(button, nullptr);
  return i >= 0 && buttons_[static_cast<size_t>(i)].went_up;
}

float VirtualControls::axis(std::string_view axis) const {
  const int i = axis_index(axis, nullptr);
  return i >= 0 ? axes_[static_cast<size_t>(i)].value : 0.0f;
}

bool VirtualControls::in_play() const {
  if (!(engine_.time().scale() > 0.0f)) return false;
  return std::any_of(controls_.begin(), controls_.end(), [](const TouchControl* c) { return c->live(); });
}

// A hit on the first test always covers. Otherwise the graphic at the point decides: one that
// belongs to a TouchControl lets the press through, and so does one of zero opacity.
bool VirtualControls::ui_covers(glm::vec2 point) const {
  const UiSystem* ui = engine_.service<UiSystem>();
  if (!ui) return false;
  if (ui->hit_test(point)) return true;
  const UiGraphic* g = ui->graphic_at(point);
  if (!g || g->object().get_in_parents<TouchControl>()) return false;
  return g->alpha() > 0.0f;
}

bool VirtualControls::click_captures(glm::vec2 point) const {
  if (ui_covers(point)) return false;
  const TouchControl* c = control_at(point);
  return !c || c->object().get<TouchPad>() != nullptr;
}

void VirtualControls::look_with_pointer(glm::vec2 turn) {
  // Both components are tested before either is added, so a bad one leaves no half turn behind.
  if (!std::isfinite(turn.x) || !std::isfinite(turn.y)) return;
  axes_[static_cast<size_t>(axis_index("Mouse X", nullptr))].fed_motion += turn.x;
  axes_[static_cast<size_t>(axis_index("Mouse Y", nullptr))].fed_motion += turn.y;
  pointer_look_fed_ = true;
}

void VirtualControls::add_control(TouchControl& control) {
  if (std::find(controls_.begin(), controls_.end(), &control) == controls_.end()) controls_.push_back(&control);
}

void VirtualControls::remove_control(TouchControl& control) {
  std::erase(controls_, &control);
  // Dropped without contact_ended, as the control's on_disable resets its own state. A finger
  // still down then works nothing until it lands again, because only the Began phase starts a
  // contact.
  std::erase_if(contacts_, [&](const Contact& c) { return c.control.get() == &control; });
}

TouchControl* VirtualControls::control_at(glm::vec2 point) const {
  // The smallest rectangle holding the point wins, so the buttons laid over the look area
  // take the fingers that land on them.
  TouchControl* best = nullptr;
  float best_area = 0;
  for (TouchControl* c : controls_) {
    if (!c->live()) continue;
    const auto rect = c->screen_rect();
    if (!rect || !rect->contains(point)) continue;
    const float area = rect->size().x * rect->size().y;
    if (!best || area < best_area) {
      best = c;
      best_area = area;
    }
  }
  return best;
}

void VirtualControls::map_devices() {
  const Input* input = engine_.service<Input>();
  if (!input) return;
  const auto keys = [&](KeyAction action, Key arrow) {
    return input->key_held(bindings_.key(action)) || input->key_held(arrow);
  };
  const auto bound = [&](KeyAction action) { return input->key_held(bindings_.key(action)); };
  // The devices work the controls' own buttons, which are always known.
  const auto device = [&](std::string_view button, ControlSource source, bool down) {
    const bool known = hold(button, source, down);
    ENG_CHECK(known && "a device works a button of the controls");
  };
  // Reported each frame whether held or not: feed ignores repeats, and the false is what clears
  // the Keys bit.
  device("Jump", ControlSource::Keys, bound(KeyAction::Jump));
  device("Crouch", ControlSource::Keys, bound(KeyAction::Crouch));
  device("Sprint", ControlSource::Keys, bound(KeyAction::Sprint));
  device("Reload", ControlSource::Keys, bound(KeyAction::Reload));
  device("Use", ControlSource::Keys, bound(KeyAction::Use));
  const bool go_right = keys(KeyAction::Right, Key::RightArrow), go_left = keys(KeyAction::Left, Key::LeftArrow);
  const bool go_forward = keys(KeyAction::Forward, Key::UpArrow), go_back = keys(KeyAction::Back, Key::DownArrow);
  const float right = (go_right ? 1.0f : 0.0f) - (go_left ? 1.0f : 0.0f);
  const float forward = (go_forward ? 1.0f : 0.0f) - (go_back ? 1.0f : 0.0f);
  // Opposite keys cancel to 0 above, yet still count as held here.
  movement_keys_held_ = go_right || go_left || go_forward || go_back;
  if (right != 0.0f) add_frame_motion("Horizontal", right);
  if (forward != 0.0f) add_frame_motion("Vertical", forward);
  if (input->wheel_delta() != 0.0f) add_frame_motion("Mouse Scroll Wheel", input->wheel_delta());
  // key_down rather than key_held, so one press gives one notch.
  if (input->key_down(bindings_.key(KeyAction::Switch)))
    add_frame_motion("Mouse Scroll Wheel", 1.0f);  // the switch icon's key

  // The mouse: captured, its buttons fire and zoom wherever the pointer is; free, a press
  // works the on-screen control under it, leaves UI buttons to the UI, and fires or zooms in
  // the open view.
  const glm::vec2 at = input->mouse_position();
  const auto in_open_view = [&] { return !control_at(at) && !ui_covers(at); };
  if (pointer_captured_) {
    mouse_fire_ = input->mouse_held(0);
    mouse_zoom_ = input->mouse_held(1);
  } else {
    if (input->mouse_down(0)) {
      // A press drags from where it lands: the pointer's travel before it (from a panel's
      // button, or while an advert stood over the game) turns nothing.
      if (begin_contact(kMouseContact, at))
        mouse_last_ = at;
      else if (in_open_view())
        mouse_fire_ = true;
    }
    if (input->mouse_down(1) && in_open_view()) mouse_zoom_ = true;
  }
  // With a free pointer only the press sets these flags. They then stay set while the button is
  // held, even if the pointer moves over a control, and are cleared here on release.
  if (!input->mouse_held(0)) mouse_fire_ = false;
  if (!input->mouse_held(1)) mouse_zoom_ = false;
  device("Fire", ControlSource::Mouse, mouse_fire_);
  device("Zoom", ControlSource::Mouse, mouse_zoom_);

  // The mouse's contact may have begun just above; at then equals mouse_last_, so no motion is
  // sent for it. Releasing the button or capturing the pointer ends the contact.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->id != kMouseContact) {
      ++it;
      continue;
    }
    TouchControl* c = it->control.get();
    if (c && input->mouse_held(0) && !pointer_captured_) {
      if (at != mouse_last_) c->contact_moved(at, at - mouse_last_);
      ++it;
    } else {
      if (c) c->contact_ended();
      it = contacts_.erase(it);
    }
  }
  // Updated even with no contact, so the next difference covers only the travel since this run.
  mouse_last_ = at;
}

const VirtualControls::Contact* VirtualControls::contact_of(const TouchControl& control) const {
  for (const Contact& c : contacts_)
    if (c.control.get() == &control) return &c;
  return nullptr;
}

bool VirtualControls::begin_contact(int id, glm::vec2 point) {
  if (ui_covers(point)) return false;
  TouchControl* c = control_at(point);
  if (!c || contact_of(*c)) return false;  // one contact a control
  contacts_.push_back({id, Ref<TouchControl>(c)});
  c->contact_began(point);
  return true;
}

void VirtualControls::work_fingers() {
  const Input* input = engine_.service<Input>();
  if (!input) return;
  // A contact whose finger is no longer listed (its lift was never seen) ends.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->id == kMouseContact || input->finger(it->id)) {
      ++it;
      continue;
    }
    if (TouchControl* c = it->control.get()) c->contact_ended();
    it = contacts_.erase(it);
  }
  for (const Finger& f : input->fingers()) {
    if (f.phase == TouchPhase::Began) {
      begin_contact(f.id, f.position);
      continue;
    }
    // A finger that began on the UI, in the open view or on a busy control has no contact and is
    // ignored until it lands again, even if it slides onto a control.
    auto it = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.id == f.id; });
    if (it == contacts_.end()) continue;
    TouchControl* c = it->control.get();
    if (f.phase == TouchPhase::Moved && c) c->contact_moved(f.position, f.delta);
    if (f.phase == TouchPhase::Ended) {
      if (c) c->contact_ended();
      contacts_.erase(it);
    }
  }
}

void VirtualControls::work_controls() {
  // Loops over a copy, as a feed that enables or disables a control would change controls_ under
  // the loop; live() is asked just before each feed.
  for (TouchControl* c : std::vector<TouchControl*>(controls_))
    if (c->live()) c->feed(*this);
}

void VirtualControls::frame_begin(float /*unscaled_dt*/) {
  // Motion fed since the last frame becomes this frame's and the sum restarts, before the devices
  // and controls add theirs to motion.
  for (Axis& a : axes_) {
    a.motion = a.fed_motion;
    a.fed_motion = 0;
  }
  // Settled before work_controls because the look pad reads it while feeding.
  pointer_looking_ = pointer_look_fed_ && pointer_captured_;
  pointer_look_fed_ = false;
  map_devices();
  work_fingers();
  work_controls();
  finger_looking_ = std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) {
    return c.id != kMouseContact && c.control && c.control->object().get<TouchPad>() != nullptr;
  });
  // One change a frame: a tap's queued true and false give held and went_down in this frame, then
  // went_up in the next. With nothing queued, held keeps its value and both edges are false.
  for (Button& b : buttons_) {
    b.went_down = b.went_up = false;
    if (b.pending.empty()) continue;
    b.held = b.pending.front();
    b.pending.pop_front();
    (b.held ? b.went_down : b.went_up) = true;
  }
  for (size_t i = 0; i < axes_.size(); ++i) {
    Axis& a = axes_[i];
    a.value = a.rest + a.motion;
    // Stick and keys add up, so a full stick of 1 plus a key's 1 makes 2 and is cut to 1; look and
    // wheel motion are not limited.
    if (is_move_axis(i)) a.value = std::clamp(a.value, -1.0f, 1.0f);
  }
}

}  // namespace eng
