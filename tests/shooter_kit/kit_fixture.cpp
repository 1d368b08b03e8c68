/*
 * Sets up the small launch that a kit test plays in and takes its hooks away again at the end. The
 * constructor registers the modules, installs the systems into the engine, lays the ground and
 * opens a batch. The test then builds its rig, player before weapons, and calls start() to close
 * the batch and play the first frame; after that, frame() moves time on in fixed steps. Meanwhile
 * the recording hooks append a line to one list for each hook point reached, which count()
 * searches by prefix.
 */
#include "kit_fixture.h"

#include "platform/audio/audio_module.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_query.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/render/renderer.h"
#include "platform/shooter_kit/ammo_grant.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/shooter_kit/shooter_kit_module.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/shooter_kit/weapon_effects.h"
#include "platform/touch_kit/touch_kit_module.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/ui_module.h"

namespace kit {

ENG_DESCRIBE(Dummy, b) {}

void RecordingHooks::grant_started(eng::AmmoGrant& g) {
  calls.push_back("grant_started:" + g.object().name() + (g.weapon ? " linked" : " unlinked"));
}
bool RecordingHooks::add_ammunition(eng::AmmoGrant& g) {
  calls.push_back("add_ammunition:" + g.object().name());
  return replace_add_ammunition;
}
void RecordingHooks::grant_enabled(eng::AmmoGrant& g) { calls.push_back("grant_enabled:" + g.object().name()); }
void RecordingHooks::weapon_frame(eng::Weapon& w) {
  calls.push_back("weapon_frame:" + w.object().name() + " magazine " + std::to_string(w.magazine));
}
bool RecordingHooks::bullet_hit(eng::Weapon&, const eng::RayHit& hit, bool first_cast) {
  calls.push_back("bullet_hit:" + (hit.object ? hit.object->name() : std::string("?")) +
                  (first_cast ? " first" : " again"));
  return replace_bullet_hit;
}
bool RecordingHooks::is_usable(const eng::Object& o, bool kit_answer) {
  calls.push_back("is_usable:" + o.name());
  return usable_answer_override || kit_answer;
}
bool RecordingHooks::health_started(eng::HealthReadout&) {
  calls.push_back("health_started");
  return false;
}
bool RecordingHooks::health_frame(eng::HealthReadout&) {
  calls.push_back("health_frame");
  return false;
}
// A negative x, as in the default of -1, means the test picked no colour and the requested one
// passes through.
glm::vec4 RecordingHooks::pain_flash_color(eng::PainFlash&, glm::vec4 requested) {
  calls.push_back("pain_flash_color");
  return flash_color.x >= 0.0f ? flash_color : requested;
}
void RecordingHooks::camera_frame_begin(eng::CameraRig&) { calls.push_back("camera_frame_begin"); }
void RecordingHooks::joystick_pressed(eng::TouchJoystick&) { calls.push_back("joystick_pressed"); }

// Counts entries that begin with the prefix: rfind from position 0 can match only at the start.
// "grant_enabled:Rifle" would therefore also count a weapon called "Rifle2".
int RecordingHooks::count(const std::string& prefix) const {
  int n = 0;
  for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

int warnings_containing(const std::string& text) {
  int n = 0;
  for (const eng::LogLine& line : eng::log().lines())
    n += line.level == eng::LogLevel::Warning && line.text.find(text) != std::string::npos;
  return n;
}

KitTest::KitTest() {
  eng::log().set_echo(false);
  // The log outlives a single test, so lines left by an earlier one would upset
  // warnings_containing().
  eng::log().clear();
  eng::register_physics_module();
  eng::register_render_module();
  eng::register_audio_module();
  eng::register_ui_module();
  eng::register_touch_kit_module();
  eng::register_shooter_kit_module();
  eng::install_physics(engine);
  eng::install_render(engine);
  eng::install_audio(engine);
  eng::install_touch_kit(engine);
  eng::install_shooter_hooks(&hooks);
  // One metre thick and centred at -0.5, so its top is at y = 0. It is made before the batch opens
  // and does not wait for start().
  box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(80, 1, 80));
  engine.begin_batch();
}

// Call once per test, after building: it closes the one batch the constructor opened.
void KitTest::start() {
  engine.end_batch();
  frame();
}

// hooks is declared after engine and so is destroyed before it. Taking the pointer out first keeps
// the engine from calling a dead object while it shuts down.
KitTest::~KitTest() { eng::install_shooter_hooks(nullptr); }

void KitTest::frame(int n) {
  for (int i = 0; i < n; ++i) engine.step_frame(1.0f / 60.0f);
}

eng::VirtualControls& KitTest::controls() { return engine.require<eng::VirtualControls>(); }

// The size goes to the collider and the transform keeps a scale of one, so children hung under a
// box are not stretched.
eng::Object* KitTest::box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
  eng::Object* o = engine.create_object(name);
  o->transform().set_position(position);
  o->set_layer(layer);
  o->add<eng::BoxCollider>()->set_size(size);
  return o;
}

// position is the middle of a box two metres high, so y = 1 stands it on the ground.
eng::Object* KitTest::dummy(const std::string& name, glm::vec3 position) {
  eng::Object* o = box(name, position, glm::vec3(1, 2, 1), 13);
  o->add<Dummy>();
  return o;
}

eng::Object* KitTest::make_player(glm::vec3 position) {
  player_object = engine.create_object("FPS Player");
  player_object->set_layer(11);
  player_object->transform().set_position(position);
  auto* mover = player_object->add<eng::CharacterMover>();
  mover->set_radius(0.4f);
  mover->set_height(1.8f);
  // Half of the 1.8 height, which puts the feet at the object's origin.
  mover->set_center(glm::vec3(0, 0.9f, 0));
  player_object->add<eng::ShooterInput>();
  player_object->add<eng::PlayerMotion>();
  player = player_object->add<eng::ShooterPlayer>();
  player_object->add<eng::WeaponEffects>();
  camera_object = engine.create_object("Main Camera", player_object);
  camera_object->transform().set_local_position(glm::vec3(0, 1.6f, 0));
  camera_object->add<eng::Camera>();
  camera_object->add<eng::CameraRig>();
  return player_object;
}

// Needs make_player() first, for the camera it hangs under and the player that lists it. With no
// spread, shots go straight and tests can predict where they land.
eng::Weapon* KitTest::weapon(const std::string& name, int number, bool owned) {
  eng::Object* o = engine.create_object(name, camera_object);
  o->transform().set_local_position(glm::vec3(0.2f, -0.2f, 0.4f));
  auto* w = o->add<eng::Weapon>();
  w->weapon_number = number;
  w->owned = owned;
  w->spread = 0.0f;
  w->magazine = 10;
  w->magazine_size = 10;
  w->reserve = 20;
  w->max_reserve = 40;
  w->fire_rate = 10.0f;
  w->reload_time = 0.5f;
  player->weapons.emplace_back(w);
  return w;
}

}  // namespace kit
