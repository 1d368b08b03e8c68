#pragma once
// A launch for the kit tests: an engine with physics, rendering data, audio, UI and the touch
// controls, a ground, and a player rig built in code the way the scenes build it (body,
// camera, weapons), plus a target that records the blows it takes and a hooks object that
// records which hook points the kits call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/kit_hooks/shooter_hooks.h"
#include "platform/shooter_kit/damage.h"

namespace eng {
class CameraRig;
class ShooterPlayer;
class VirtualControls;
class Weapon;
}  // namespace eng

namespace kit {

// Takes blows and remembers them.
class Dummy : public eng::DamageReceiver {
  ENG_CLASS(Dummy, eng::DamageReceiver)

 public:
  std::vector<eng::DamageEvent> blows;
  void take_damage(const eng::DamageEvent& blow) override { blows.push_back(blow); }
};

// Writes down each hook point the kits call, as "point" or "point:detail"; selected points
// can be told to replace the kit's own work.
class RecordingHooks : public eng::ShooterHooks {
 public:
  std::vector<std::string> calls;
  bool replace_add_ammunition = false;
  bool replace_bullet_hit = false;
  bool usable_answer_override = false;  // when set, every object counts as usable
  glm::vec4 flash_color{-1.0f};         // when x >= 0, the pain flash colour the game picks

  void grant_started(eng::AmmoGrant&) override;
  bool add_ammunition(eng::AmmoGrant&) override;
  void grant_enabled(eng::AmmoGrant&) override;
  void weapon_frame(eng::Weapon&) override;
  bool bullet_hit(eng::Weapon&, const eng::RayHit& hit, bool first_cast) override;
  bool is_usable(const eng::Object&, bool kit_answer) override;
  bool health_started(eng::HealthReadout&) override;
  bool health_frame(eng::HealthReadout&) override;
  glm::vec4 pain_flash_color(eng::PainFlash&, glm::vec4 requested) override;
  void camera_frame_begin(eng::CameraRig&) override;
  void joystick_pressed(eng::TouchJoystick&) override;

  int count(const std::string& prefix) const;
};

class KitTest : public ::testing::Test {
 protected:
  KitTest();
  ~KitTest() override;

  // One frame of 1/60 s; `n` frames.
  void frame(int n = 1);
  // A solid box (static geometry) and a dummy target (a box on the NPC layer).
  eng::Object* box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0);
  eng::Object* dummy(const std::string& name, glm::vec3 position);
  // The player at `position` looking along +z, with a camera at eye height and these weapons
  // (made by `weapon`, not yet started).
  eng::Object* make_player(glm::vec3 position = glm::vec3(0.0f));
  eng::Weapon* weapon(const std::string& name, int number, bool owned);
  // Ends the build (objects made since the fixture began run their create and enable steps
  // together, as a scene load does) and plays one frame, which runs the start steps.
  void start();

  eng::VirtualControls& controls();

  eng::Engine engine;
  eng::Object* player_object = nullptr;
  eng::ShooterPlayer* player = nullptr;
  eng::Object* camera_object = nullptr;
  RecordingHooks hooks;
};

int warnings_containing(const std::string& text);

}  // namespace kit
