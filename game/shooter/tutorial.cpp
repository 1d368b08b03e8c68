#include "game/shooter/tutorial.h"

#include "names/progress_keys.h"
#include "names/scene_names.h"
#include "platform/animation/state_animator.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/store/store_access.h"
#include "platform/touch_kit/touch_joystick.h"
#include "platform/touch_kit/touch_pad.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/ui_graphic.h"

namespace game {

ENG_DESCRIBE(tutorial, b) {
  b.field(ENG_NAME(ic))
      .field(ENG_NAME(js))
      .field(ENG_NAME(tp))
      .field(ENG_NAME(buttons))
      .field(ENG_NAME(loading))
      .field(ENG_NAME(infoText))
      .field(ENG_NAME(i))
      .field(ENG_NAME(animConv));
  b.method(ENG_NAME(UIAnim))
      .method(ENG_NAME(OnTrackPadMovement))
      .method(ENG_NAME(PanelOn))
      .method(ENG_NAME(OnTutorialOk))
      .method(ENG_NAME(OnSprintLesson));
}

namespace {

constexpr const char* kHand = "pImage";
constexpr const char* kWalkImage = "walkImage";
constexpr const char* kPadImage = "padImage";
constexpr const char* kEndPanel = "endPanel";
constexpr const char* kOk = names::kTutorialOkButton;

// Slots of `buttons` the lessons reveal.
constexpr int32_t kFireSlot = 0;
constexpr int32_t kZoomSlot = 1;
constexpr int32_t kSwitchSlot = 3;
constexpr int32_t kSprintSlot = 4;
constexpr int32_t kCrouchSlot = 6;
constexpr int32_t kLookHintSlot = 10;

bool done(const char* key) { return eng::store().get_string(key) == keys::kStepDone; }
void mark_done(const char* key) { eng::store().set_string(key, keys::kStepDone); }

}  // namespace

float tutorial::pulse_scale(int32_t slot, bool old_phase) {
  if (slot == kFireSlot) return old_phase ? 1.0f : 1.15f;
  if (slot == kOkSlot) return old_phase ? 1.8f : 2.0f;
  return old_phase ? 0.85f : 1.0f;
}

void tutorial::on_start() {
  animConv = false;
  eng::Store& store = eng::store();
  if (store.get_string(keys::kTutorial) != keys::kTutorialWatched) {
    for (const char* key : keys::kTutorialSteps) store.remove(key);
    for (const char* key : keys::kTutorialDeletedOnly) store.remove(key);
  }
  call_repeating(&tutorial::UIAnim, 0.1f, 0.5f);
}

void tutorial::on_frame() {
  // 1. Move: the stick has been held (its flag rises 2 s after the press).
  if (js && js->joystickTouched && !done("joyStickTouched")) {
    activate_slot(kLookHintSlot);
    js->joystickTouched = false;
    show_text(kLookText);
    set_hand("swipePointing", false);
    set_hand("panPointing", true);
    disable_image(kWalkImage);
    mark_done("joyStickTouched");
  }
  // 2. Look: the first frame a finger rests on the track-pad.
  if (tp && tp->pressed() && !done("touchPadTouched")) {
    set_hand("panPointing", false);
    call_later(&tutorial::OnTrackPadMovement, 2.0f);
    mark_done("touchPadTouched");
  }
  if (!ic) return;
  // 3. Fire; once zoom is learnt, every fire press leads on to crouching.
  if (ic->fire_pressed()) {
    if (!done("fired")) {
      activate_slot(kSwitchSlot);
      i = kSwitchSlot;
      show_text(kWeaponText);
      mark_done("fired");
    }
    if (done("zoomed")) {
      activate_slot(kCrouchSlot);
      i = kCrouchSlot;
      show_text(kCrouchText);
    }
  }
  // 4. Weapon switch; the switch icon stays the one that pulses beside the jump prompt.
  if (ic->weapon_scroll() != 0.0f && !done("weaponChanged")) {
    show_text(kJumpText);
    eng::log_info("tutorial: weapon changed");
    activate_slot(kSwitchSlot);
    i = kSwitchSlot;
    mark_done("weaponChanged");
  }
  // 5. Jump.
  if (ic->jump_pressed() && !done("jumped")) {
    i = kZoomSlot;
    activate_slot(kZoomSlot);
    show_text(kZoomText);
    mark_done("jumped");
  }
  // 6. Zoom. The fire text names the FIRE icon, so the icon is shown with it: a mouse player
  // looks without ever touching the track-pad, whose lesson would otherwise be the only one
  // to reveal it.
  if (ic->zoom_pressed() && !done("zoomed")) {
    mark_done("zoomed");
    activate_slot(kFireSlot);
    i = kFireSlot;
    show_text(kFireText);
  }
  // 7. Crouch ends the run, whatever was learnt before.
  if (ic->crouch_held() && !done("grenadeHeld")) {
    call_later(&tutorial::PanelOn, 6.0f);
    show_text("");
    mark_done("grenadeHeld");
    eng::store().set_string(keys::kTutorial, keys::kTutorialWatched);
  }
}

void tutorial::UIAnim() {
  const bool old_phase = animConv;
  animConv = !animConv;
  eng::Object* target = nullptr;
  if (i == kOkSlot) {
    target = engine().find(kOk);
  } else if (i >= 0 && static_cast<size_t>(i) < buttons.size()) {
    target = buttons[static_cast<size_t>(i)].get();
  }
  const float s = pulse_scale(i, old_phase);
  if (target) target->transform().set_local_scale({s, s, 0});
}

void tutorial::OnTrackPadMovement() {
  disable_image(kPadImage);
  activate_slot(kFireSlot);
  i = kFireSlot;
  show_text(kFireText);
}

void tutorial::PanelOn() {
  if (eng::Object* panel = engine().find(kEndPanel)) panel->transform().set_local_scale({1, 1, 0});
  i = kOkSlot;
}

void tutorial::OnTutorialOk() {
  if (eng::Object* panel = engine().find(kEndPanel)) panel->transform().set_local_scale({0, 0, 0});
  if (loading) loading->set_active(true);
  eng::store().set_string(keys::kTutorial, keys::kTutorialWatched);
  engine().load_scene(names::kMenuScene);
}

void tutorial::OnSprintLesson() {
  if (ic) ic->set_sprint_held(false);
  activate_slot(kSprintSlot);
  i = kSprintSlot;
  show_text(kCrouchText);
}

void tutorial::activate_slot(int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= buttons.size()) return;
  if (eng::Object* o = buttons[static_cast<size_t>(slot)].get()) o->set_active(true);
}

void tutorial::show_text(const char* text) {
  if (infoText) infoText->text = text;
}

void tutorial::set_hand(const char* parameter, bool value) {
  if (eng::Object* hand = engine().find(kHand))
    if (auto* animator = hand->get<eng::StateAnimator>()) animator->set_bool(parameter, value);
}

void tutorial::disable_image(const char* object_name) {
  eng::Object* o = engine().find(object_name);
  if (!o) return;
  if (auto* image = o->get<eng::ImageWidget>()) image->set_enabled(false);
  // The hint's label goes with it: a "MOVE" or "LOOK" left on the screen reads as a lesson
  // still open.
  for (eng::Object* c : o->children())
    for (auto* graphic : c->get_all_in_children<eng::UiGraphic>(true)) graphic->set_enabled(false);
}

}  // namespace game
