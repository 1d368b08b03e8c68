/*
 * Keeps a list of open SDL controllers and folds their axes and buttons into one GamepadState.
 * Until start() succeeds, handle() ignores events, so the list stays empty and state() reports no
 * pad. After that, start() and handle() both add controllers through open(), and handle() closes
 * those that leave.
 */
#include "frontend/gamepad_reader.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace frontend {

namespace {

// SDL's axes by ours; SDL's sticks grow downwards, ours upwards.
constexpr SDL_GameControllerAxis kAxes[] = {SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,
                                            SDL_CONTROLLER_AXIS_RIGHTX,      SDL_CONTROLLER_AXIS_RIGHTY,
                                            SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
// A position here is the index into GamepadState::buttons, so reordering entries would remap the
// pad; the asserts below catch only a wrong count.
constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                 SDL_CONTROLLER_BUTTON_B,
                                                 SDL_CONTROLLER_BUTTON_X,
                                                 SDL_CONTROLLER_BUTTON_Y,
                                                 SDL_CONTROLLER_BUTTON_BACK,
                                                 SDL_CONTROLLER_BUTTON_GUIDE,
                                                 SDL_CONTROLLER_BUTTON_START,
                                                 SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                                 SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                                                 SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                 SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                 SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                 SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                 SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                 SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
static_assert(std::size(kAxes) == eng::GamepadState::kAxes);
static_assert(std::size(kButtons) == eng::GamepadState::kButtons);

}  // namespace

GamepadReader::~GamepadReader() {
  // Controllers are closed while the subsystem still runs, and it is quit only if start() brought
  // it up.
  for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadReader::start() {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    eng::log_warning(std::string("window: no game controllers (") + SDL_GetError() + ")");
    return false;
  }
  started_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
  return true;
}

void GamepadReader::open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // SDL also queues an added event for controllers present when the subsystem starts, which
  // start() has opened already. Instance ids are compared because device indices shift as
  // controllers come and go.
  for (SDL_GameController* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;  // already open
  if (SDL_GameController* p = SDL_GameControllerOpen(device_index)) {
    pads_.push_back(p);
    const char* name = SDL_GameControllerName(p);
    eng::log_info(std::string("window: game controller \"") + (name ? name : "?") + "\" connected");
  }
}

void GamepadReader::handle(const SDL_Event& e) {
  if (!started_) return;
  // `which` is a device index in an added event but an instance id in a removed one.
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    open(e.cdevice.which);
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    std::erase_if(pads_, [&](SDL_GameController* p) {
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) return false;
      SDL_GameControllerClose(p);
      return true;
    });
  }
}

eng::GamepadState GamepadReader::state() const {
  eng::GamepadState s;
  s.connected = !pads_.empty();
  for (SDL_GameController* p : pads_) {
    for (size_t a = 0; a < std::size(kAxes); ++a) {
      // SDL's range is -32768 to 32767, so the lowest raw value gives about -1.00003 and is
      // clamped to -1.
      float v = std::max(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(p, kAxes[a])) / 32767.0f);
      if (a == eng::GamepadState::LeftY || a == eng::GamepadState::RightY) v = -v;
      // Sizes are compared, not signs: of -0.8 on one pad and 0.5 on another, -0.8 wins. On a tie
      // the pad earlier in the list keeps the axis.
      if (std::abs(v) > std::abs(s.axes[a])) s.axes[a] = v;
    }
    for (size_t b = 0; b < std::size(kButtons); ++b)
      if (SDL_GameControllerGetButton(p, kButtons[b])) s.buttons[b] = true;
  }
  return s;
}

}  // namespace frontend
