#pragma once
// The guided tutorial of the touch controls, on one object of the scene "tutorial". It
// teaches one action at a time - move with the stick, look with the track-pad, fire, switch
// weapon, jump, zoom, fire again, crouch - by an instruction line, an icon that appears and
// pulses, and a watch on the player's input state for that action. Each lesson is remembered
// in its own string key ("yes" once done), so it is taught once a run; crouching at any time
// ends the run: "tutorial" becomes "watched" and the end panel shows six seconds later, whose
// OK button returns to the menu.
//
// Slots of `buttons`: 0 FIRE, 1 ZOOM, 3 weapon switch, 4 the sprint lesson's icon, 6 CROUCH,
// 10 the look hint; the others are the scene's own. `i` names the slot that pulses (50: the
// end panel's "ok" button). Found by name: "pImage" (the pointing hand, animator parameters
// "swipePointing" and "panPointing"), "walkImage", "padImage", "endPanel" and "ok".

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/ui/text_widget.h"

namespace eng {
class ShooterInput;
class TouchJoystick;
class TouchPad;
}  // namespace eng

namespace game {

class tutorial : public eng::Behaviour {
  ENG_CLASS(tutorial, eng::Behaviour)

 public:
  // The instruction lines, as the player reads them.
  static constexpr const char* kLookText = "Now pan the right portion of screen to move the camera and adjust the aim.";
  static constexpr const char* kFireText = "Use the FIRE icon to shoot.";
  static constexpr const char* kWeaponText = "To change the weapon, press TWO-SIDED ARROWS' icon.";
  static constexpr const char* kJumpText = "To jump use the JUMP icon.";
  static constexpr const char* kZoomText = "Touch the ZOOM icon to focus the target.";
  static constexpr const char* kCrouchText = "If you want to crouch, touch the CROUCH icon.";
  // The value of `i` that pulses the end panel's OK button.
  static constexpr int32_t kOkSlot = 50;

  // Set on the scene object.
  eng::Ref<eng::ShooterInput> ic;
  eng::Ref<eng::TouchJoystick> js;
  eng::Ref<eng::TouchPad> tp;
  std::vector<eng::Ref<eng::Object>> buttons;
  eng::Ref<eng::Object> loading;
  eng::Ref<eng::TextWidget> infoText;
  // The slot that pulses, and the phase of the pulse.
  int32_t i = 0;
  bool animConv = false;

  void on_start() override;
  void on_frame() override;

  // The pulse, every 0.5 s: a grow beat and a rest beat in turn.
  void UIAnim();
  // The second half of the look lesson, 2 s after the track-pad was first pressed.
  void OnTrackPadMovement();
  // Shows the end panel and pulses its OK button.
  void PanelOn();
  // The end panel's OK button: marks the tutorial watched and returns to the menu.
  void OnTutorialOk();
  // The sprint lesson: lets go of sprint and shows the crouch prompt at slot 4. Nothing in the
  // lessons calls it; the scene may bind it.
  void OnSprintLesson();

  // The scale of the pulse target for slot `slot` on a beat whose old phase was `old_phase`.
  static float pulse_scale(int32_t slot, bool old_phase);

 private:
  void activate_slot(int32_t slot);
  void show_text(const char* text);
  void set_hand(const char* parameter, bool value);
  void disable_image(const char* object_name);
};

}  // namespace game
