#pragma once
// The base of the on-screen controls (joystick, track-pad, buttons): a UI object with a
// RectLayout under a Canvas that fingers - or the mouse pointer, when it is not captured -
// work. While live it is listed by the launch's VirtualControls, which hands it the contacts
// that begin inside its rectangle (one contact at a time; further fingers on it are ignored)
// and then asks it, once a frame, to feed its buttons and axes.

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.h"
#include "platform/ui/rect_layout.h"

namespace eng {

class VirtualControls;

class TouchControl : public Behaviour {
  ENG_CLASS(TouchControl, Behaviour)

 public:
  // The control's rectangle on the screen now (pixels, origin lower-left), or nothing when it
  // is not on a canvas.
  std::optional<UiRect> screen_rect() const;
  // Screen pixels per reference pixel of the control's canvas (1 at 1280 × 720).
  float ui_scale() const;

  // Whether a contact (finger, the mouse pointer, or the script) works the control now.
  virtual bool pressed() const { return contact_held_; }

  // Contacts, from VirtualControls::frame_begin; points in screen pixels.
  virtual void contact_began(glm::vec2 point);
  virtual void contact_moved(glm::vec2 point, glm::vec2 delta);
  virtual void contact_ended();
  // After this frame's contacts: add the control's motion and holds.
  virtual void feed(VirtualControls&) {}

  void on_enable() override;
  void on_disable() override;

 protected:
  bool contact_held_ = false;
};

}  // namespace eng
