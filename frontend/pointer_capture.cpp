#include "frontend/pointer_capture.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "frontend/input_feed.h"
#include "frontend/key_map.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/touch_kit/virtual_controls.h"

namespace frontend {

namespace {
glm::vec2 middle(const PointerSpace& space) { return glm::vec2(space.pixels) * 0.5f; }
}  // namespace

void PointerCapture::capture(eng::Engine& engine) {
  if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) return;  // no relative mode here: stay free
  captured_ = true;
  lock_seen_ = false;
  // Turning relative mode on warps the pointer to the window's middle, and the system reports
  // that jump as motion in the events that follow: they would turn the view by the distance
  // from the click to the middle.
  settling_pumps_ = 2;
  if (auto* controls = engine.service<eng::VirtualControls>()) controls->set_pointer_captured(true);
}

void PointerCapture::release(eng::Engine& engine) {
  if (!captured_) return;
  captured_ = false;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  if (auto* controls = engine.service<eng::VirtualControls>()) controls->set_pointer_captured(false);
}

bool PointerCapture::handle(const SDL_Event& e, eng::Engine& engine, const PointerSpace& space, bool advert_up) {
  auto* controls = engine.service<eng::VirtualControls>();
  if (!controls) return false;
  if (captured_) {
    if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) {
      if (settling_pumps_ > 0) return true;
      // Screen y grows downwards; the look's up is positive.
      controls->add_mouse_look({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
      return true;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        engine_key(e.key.keysym.sym, e.key.keysym.scancode) == eng::Key::Escape)
      release(engine);  // the key still reaches the game: it is the phone's back key
    return false;
  }
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
      !advert_up && controls->in_play()) {
    const glm::vec2 at = space.from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    // Into the 3D view, the look pad's half too: not onto the screen's buttons and panels, nor
    // onto an on-screen button or the stick (which the mouse works as a finger would). The
    // click only takes the pointer: it does not reach the game, so it fires nothing (its
    // release finds nothing held and is dropped too).
    if (controls->click_captures(at)) {
      capture(engine);
      return captured_;
    }
  }
  return false;
}

void PointerCapture::update(eng::Engine& engine, const PointerSpace& space, bool advert_up, bool background) {
  if (!captured_) return;
  if (settling_pumps_ > 0) --settling_pumps_;
  bool lock_lost = false;
#ifdef __EMSCRIPTEN__
  // A browser grants the lock a moment after the click and takes it back by itself on Escape,
  // which the page never sees as a key.
  EmscriptenPointerlockChangeEvent lock{};
  if (emscripten_get_pointerlock_status(&lock) == EMSCRIPTEN_RESULT_SUCCESS) {
    if (lock.isActive) lock_seen_ = true;
    lock_lost = lock_seen_ && !lock.isActive;
  }
#endif
  auto* controls = engine.service<eng::VirtualControls>();
  if (!controls || lock_lost || advert_up || background || !controls->in_play() || controls->ui_covers(middle(space))) {
    release(engine);
    return;
  }
  if (auto* input = engine.service<eng::Input>()) input->set_mouse_position(middle(space));
}

}  // namespace frontend
