#pragma once
// The UI of one launch: which control is selected, which graphic and button lie under a
// screen point, pressing buttons by pointer, and opacity cross-fades over time. Reached with
// engine.service<eng::UiSystem>() once install_ui has run.
//
// Screen points are pixels with the origin at the lower-left corner, y up. The screen size
// is the Input service's (1280x720 headless) unless set here.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_layout.h"

namespace eng {

class ButtonWidget;
class Canvas;
class UiGraphic;

class UiSystem : public System {
 public:
  // Canvases made before the system are taken up at once.
  explicit UiSystem(Engine& engine);

  // ---- screen ----
  // Pixels: the size set here, else the Input service's screen size, else 1280x720.
  glm::vec2 screen_size() const;
  // Fixes the screen size (pixels, both at least 1); clear_screen_size() follows Input again.
  void set_screen_size(glm::vec2 pixels);
  void clear_screen_size() { screen_override_.reset(); }
  // The object's screen rectangle at the current screen size (see eng::screen_rect).
  std::optional<UiRect> screen_rect(const Object& object) const;

  // ---- selection ----
  // The control pressed last (the button's object), or nullptr.
  Object* selected() const { return selected_.get(); }
  void set_selected(Object* control) { selected_.reset(control); }
  // The buttons a player could press now: live, interactable and on top at their middle, with
  // their screen rectangles, back to front.
  struct Pressable {
    ButtonWidget* button;
    UiRect rect;
  };
  std::vector<Pressable> pressable() const;
  // Moves the selection to the pressable button nearest the selected one in `direction`
  // (screen axes, y up), preferring one straight that way over one off to the side; with no
  // pressable button selected, selects the first in reading order (top row first, then left
  // to right). Returns the selection (which stays where it was when nothing lies that way),
  // or nullptr when nothing can be pressed.
  ButtonWidget* step_selection(glm::vec2 direction);

  // ---- what is on screen ----
  struct DrawItem {
    UiGraphic* graphic;
    UiRect rect;
  };
  // Every live graphic under a live canvas, back to front: canvases in hierarchy order, and
  // within one an object before its children and children in order (later ones on top).
  std::vector<DrawItem> draw_list() const;
  // The top-most live raycast-target graphic whose rectangle holds `screen_point`, skipping
  // any whose object has an enabled RaycastFilter component that refuses the point.
  UiGraphic* graphic_at(glm::vec2 screen_point) const;
  // The nearest live button on the object of graphic_at(screen_point) or on its ancestors;
  // nullptr when no graphic is hit or the hit graphic belongs to no button.
  ButtonWidget* hit_test(glm::vec2 screen_point) const;
  // Presses the button hit at `screen_point`; returns it when it took the press.
  ButtonWidget* click_at(glm::vec2 screen_point);

  // The canvases on this engine's objects, told as they are attached and detached: a hit test
  // starts from them instead of walking every object of the scene.
  void canvas_attached(Canvas& canvas);
  void canvas_detached(Canvas& canvas);

  // Pointer clicks from the Input service (on by default): a left mouse button, or a finger,
  // that goes down and comes up on the same button presses it, at the start of the frame it
  // comes up. Each finger is its own pointer, so one finger can hold a button while others
  // hold or press other controls.
  void set_pointer_clicks(bool on) { pointer_clicks_ = on; }
  bool pointer_clicks() const { return pointer_clicks_; }
  // The button the finger went down on, while that finger is held (nullptr otherwise).
  ButtonWidget* held_by_finger(int finger_id) const;

  // ---- fades ----
  // Moves the graphic's alpha linearly from its present value to `target_alpha` (clamped to
  // 0..1) over `seconds` of game time (real time with `ignore_time_scale`), advanced by each
  // frame step; the colour's other channels are untouched. A later fade of the same graphic
  // replaces the running one; zero or fewer seconds set the alpha at once.
  void fade_alpha(UiGraphic& graphic, float target_alpha, float seconds, bool ignore_time_scale = false);
  bool fading(const UiGraphic& graphic) const;

  void frame_begin(float unscaled_dt) override;
  void frame_step(float dt) override;

 private:
  struct Fade {
    Ref<UiGraphic> graphic;
    float from;
    float to;
    float seconds;
    double elapsed;  // seconds; double so that many short frames add up exactly enough
    bool unscaled;
  };

  Engine& engine_;
  std::optional<glm::vec2> screen_override_;
  mutable size_t last_draw_count_ = 0;  // the size of the last draw list, reserved for the next
  std::vector<Canvas*> canvases_;       // in no set order
  Ref<Object> selected_;
  std::vector<Fade> fades_;
  bool pointer_clicks_ = true;
  Ref<ButtonWidget> pointer_pressed_;                              // the button the left mouse button went down on
  std::vector<std::pair<int, Ref<ButtonWidget>>> finger_pressed_;  // by finger id
};

// Starts a fade through the graphic's engine's UiSystem; without one (a scene being checked
// in a bare engine) the alpha is set at once and a warning line written.
void fade_alpha(UiGraphic& graphic, float target_alpha, float seconds, bool ignore_time_scale = false);

}  // namespace eng
