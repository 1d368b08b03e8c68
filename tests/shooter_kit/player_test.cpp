// The player: hit points and the pain flash, weapon switching, the use ray and the crosshair,
// walking, jumping and crouching on the character mover, looking and zooming, the input state.

#include <cmath>

#include "kit_fixture.h"
#include "platform/engine/assets.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/texture.h"
#include "platform/shooter_kit/camera_rig.h"
#include "platform/shooter_kit/pain_flash.h"
#include "platform/shooter_kit/player_motion.h"
#include "platform/shooter_kit/shooter_input.h"
#include "platform/shooter_kit/shooter_player.h"
#include "platform/shooter_kit/weapon.h"
#include "platform/touch_kit/virtual_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_widget.h"

namespace kit {
namespace {

using eng::ControlSource;

class PlayerTest : public KitTest {
 protected:
  // The player exists before the test body runs but is not started, so a test can add weapons and
  // set fields first and then call `start()`.
  void SetUp() override { make_player(); }
  // Looks the flash up by name each time, so it gives null before the first blow and again once
  // the flash has been removed. With several flashes alive it returns one of them; count those
  // with `find_all_named`.
  eng::PainFlash* flash() {
    eng::Object* o = engine.find("PainFlash");
    return o ? o->get<eng::PainFlash>() : nullptr;
  }
};

TEST_F(PlayerTest, DamageLowersTheHitPointsAndEveryHurtEventFlashesTheScreen) {
  start();
  // The one real blow: 100 - 30 leaves 70. The zero, negative and NaN amounts after it must change
  // neither the hit points nor the number of flashes.
  player->apply_damage(30.0f);
  player->apply_damage(0.0f);
  player->apply_damage(-5.0f);
  player->apply_damage(std::nanf(""));
  EXPECT_FLOAT_EQ(player->hit_points, 70.0f);
  frame();
  EXPECT_EQ(engine.find_all_named("PainFlash").size(), 1u) << "only the real blow flashes";
  // 80 is more than the 70 left, so this blow kills. The first flash is still fading, and the
  // fatal blow adds a second one instead of restarting it.
  player->take_damage(eng::DamageEvent{.amount = 80.0f});
  EXPECT_TRUE(player->dead());
  frame();
  EXPECT_EQ(engine.find_all_named("PainFlash").size(), 2u) << "overlapping flashes each run";
}

TEST_F(PlayerTest, ThePainFlashFadesOverItsTimeAndIsThenRemoved) {
  start();
  player->pain_color = glm::vec4(1, 0, 0, 0.5f);
  player->pain_fade = 0.75f;
  player->apply_damage(10.0f);
  frame();
  eng::PainFlash* f = flash();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->object().layer(), eng::PainFlash::kOverlayLayer);
  auto* overlay = f->object().get<eng::ScreenOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->depth, 1000);
  frame(21);  // about 0.37 s in: about half faded
  // Checks the fade against the flash's own clock, so it holds wherever in the frame the flash
  // began. The next line pins the real time as well: 0.37 of 0.75 s leaves about 0.51 of the
  // starting 0.5, near 0.25.
  EXPECT_NEAR(overlay->color.a, (1.0f - f->elapsed / 0.75f) * 0.5f, 1e-5f);
  EXPECT_NEAR(overlay->color.a, 0.25f, 0.02f);
  // Brings the total to about 0.87 s, past the fade time of 0.75. The flash is gone by then, so
  // `f` and `overlay` must not be read from here on.
  frame(30);
  EXPECT_EQ(flash(), nullptr);
  // The game is asked for a colour once per flash, not once per frame of the fade.
  EXPECT_EQ(hooks.count("pain_flash_color"), 1);
}

TEST(PainFlashCover, OverlappingFlashesStackTheirTints) {
  struct Case {
    float alpha;
    int flashes;
    float cover;
  };
  // Each flash covers its share of what the ones below leave visible: three at 0.2 leave 0.8 * 0.8
  // * 0.8 = 0.512, a cover of 0.488. An alpha above 1 counts as 1; a negative or NaN alpha, or no
  // flashes at all, gives 0.
  for (const Case& c : {Case{0.2f, 1, 0.2f}, Case{0.2f, 3, 0.488f}, Case{0.5f, 2, 0.75f}, Case{1.0f, 3, 1.0f},
                        Case{0.3f, 0, 0.0f}, Case{1.7f, 1, 1.0f}, Case{-0.2f, 2, 0.0f}, Case{std::nanf(""), 2, 0.0f}})
    EXPECT_NEAR(eng::PainFlash::stacked_cover(c.alpha, c.flashes), c.cover, 1e-5f) << c.alpha << " x" << c.flashes;
  // The kit's own tint (used when the game picks none) leaves the view readable under three.
  EXPECT_LE(eng::PainFlash::stacked_cover(eng::ShooterPlayer{}.pain_color.a, 3), 0.5f);
}

TEST_F(PlayerTest, TheGameCanChooseThePainFlashColour) {
  // Set before the blow, because the colour is asked for when the flash is made; the answer takes
  // the place of the player's `pain_color`.
  hooks.flash_color = glm::vec4(0, 0, 1, 0.8f);
  start();
  player->apply_damage(10.0f);
  frame();
  ASSERT_NE(flash(), nullptr);
  EXPECT_EQ(flash()->color, glm::vec4(0, 0, 1, 0.8f));
  // The texture holds eight-bit channels, so the expected colour goes through the same conversion
  // before the two are compared.
  EXPECT_EQ(flash()->pixel()->pixel(0, 0), eng::to_rgba8(glm::vec4(0, 0, 1, 0.8f)));
}

TEST_F(PlayerTest, OnlyTheSelectedWeaponIsActiveAndTheScrollSkipsWeaponsNotOwned) {
  eng::Weapon* a = weapon("A", 1, true);
  eng::Weapon* b = weapon("B", 2, false);
  eng::Weapon* c = weapon("C", 3, true);
  // This is the weapon's own number, the second argument of `weapon`, not its place in the list.
  player->start_weapon = 3;
  start();
  EXPECT_EQ(player->current_weapon(), c);
  EXPECT_FALSE(a->object().active());
  EXPECT_FALSE(b->object().active());
  EXPECT_TRUE(c->object().active());

  EXPECT_TRUE(controls().add_motion("Mouse Scroll Wheel", 1.0f));  // next: past the end, B not owned, to A
  frame();
  EXPECT_EQ(player->current_weapon(), a);
  EXPECT_TRUE(a->object().active());
  EXPECT_FALSE(c->object().active());
  EXPECT_TRUE(controls().add_motion("Mouse Scroll Wheel", -1.0f));  // previous: back round to C
  frame();
  EXPECT_EQ(player->current_weapon(), c);

  // A refused selection returns false. Ownership is read at the time of the call, so setting
  // `owned` after the start is enough for the next call to succeed, and the weapon becomes active
  // at once, without a frame in between.
  EXPECT_FALSE(player->select_weapon(2)) << "B is not owned";
  b->owned = true;
  EXPECT_TRUE(player->select_weapon(2));
  EXPECT_TRUE(b->object().active());
}

// The arena's carried set at the start: the empty hands, the M4, the ShotGun in hand, the knife.
// Each switch press reaches the next weapon, the hands never one of them; with nothing else
// owned the hands are still there to switch to.
TEST_F(PlayerTest, TheSwitchPassesTheEmptyHandsWhileAWeaponIsCarried) {
  eng::Weapon* hands = weapon("Hands", 0, true);
  hands->unarmed = true;
  eng::Weapon* m4 = weapon("M4", 3, true);
  eng::Weapon* shotgun = weapon("ShotGun", 4, true);
  weapon("Sniper", 5, false);
  eng::Weapon* knife = weapon("Knife", 6, true);
  player->start_weapon = 4;
  start();
  // The wheel motion is used up by the frame that reads it, so each press moves on by one weapon
  // and nothing carries over to the next.
  const auto press = [&](float notch) {
    EXPECT_TRUE(controls().add_motion("Mouse Scroll Wheel", notch));
    frame();
    return player->current_weapon();
  };
  // From number 4 the next is 5, the Sniper, which is not owned and is passed over, so the knife
  // at 6 comes up.
  EXPECT_EQ(press(1), knife);
  EXPECT_EQ(press(1), m4) << "round past the end and the hands";
  EXPECT_EQ(press(-1), knife) << "back round past the hands";
  EXPECT_EQ(press(-1), shotgun);
  EXPECT_EQ(press(-1), m4);
  // The M4 is in hand when it stops being owned; the next press has to leave it, and finds nothing
  // but the hands.
  m4->owned = shotgun->owned = knife->owned = false;
  EXPECT_EQ(press(1), hands) << "nothing else carried: the hands";
  EXPECT_EQ(press(1), hands);
}

TEST_F(PlayerTest, TheHudNamesTheWeaponInHandBesideItsAmmunition) {
  eng::Weapon* hands = weapon("Hands", 0, true);
  hands->unarmed = true;
  eng::Weapon* rifle = weapon("AK47", 1, true);
  rifle->magazine = 30;
  rifle->reserve = 90;
  eng::Weapon* shotgun = weapon("ShotGun", 4, true);
  shotgun->display_name = "Shotgun";
  shotgun->magazine = 8;
  shotgun->reserve = 24;
  eng::Object* hud = engine.create_object("Hud");
  hud->add<eng::Canvas>();
  auto* ammo = engine.create_object("AmmoText", hud)->add<eng::TextWidget>();
  auto* name = engine.create_object("WeaponText", hud)->add<eng::TextWidget>();
  // Both widgets are linked before the start, and the texts are read after a frame, since that is
  // when they are written.
  player->ammo_text.reset(ammo);
  player->weapon_text.reset(name);
  player->start_weapon = 1;
  start();
  frame();
  EXPECT_EQ(ammo->text, "30 / 90");
  EXPECT_EQ(name->text, "AK47") << "the object's name when no display name is set";
  ASSERT_TRUE(player->select_weapon(4));
  frame();
  EXPECT_EQ(ammo->text, "8 / 24");
  EXPECT_EQ(name->text, "Shotgun") << "the display name wins";
  // Selecting the unarmed weapon must clear both texts, or the shotgun's name and counts would
  // stay on the screen.
  ASSERT_TRUE(player->select_weapon(0));
  frame();
  EXPECT_EQ(ammo->text, "");
  EXPECT_EQ(name->text, "") << "bare hands are not named";
}

TEST_F(PlayerTest, TheUseRayShowsThePickUpReticleWithinReachAndAUsePressSendsTheMessages) {
  std::string error;
  // Two textures with different names stand in for the two reticles, so the name alone tells which
  // one is shown.
  player->crosshair = eng::assets().get<eng::Texture>("white", error);
  player->pickup_reticle = eng::assets().get<eng::Texture>("black", error);
  eng::Object* crate = box("Crate", glm::vec3(0, 1.6f, 2.0f), glm::vec3(1));
  crate->set_tag("Usable");
  eng::Object* far_crate = box("FarCrate", glm::vec3(3, 1.6f, 3.5f), glm::vec3(1));
  far_crate->set_tag("Usable");
  start();
  EXPECT_EQ(player->usable_in_reach(), crate);
  EXPECT_EQ(player->current_crosshair_name(), "black");

  // The ray passes beside the near crate and would meet the far one about 3.95 units out, beyond
  // the reach. The near crate's face, 1.5 units away, was within it.
  player->aim_at(far_crate->transform().position());  // about 4.6 units: out of reach
  frame();
  EXPECT_EQ(player->usable_in_reach(), nullptr);
  EXPECT_EQ(player->current_crosshair_name(), "white");

  hooks.usable_answer_override = true;    // a game that counts more things as usable
  player->aim_at(glm::vec3(0, 0, 1.5f));  // the ground, 1.6 units below and ahead
  // The ground spot is about 2.2 units from the eyes, within reach, and the ray passes beneath the
  // near crate. This test never tags the ground, so the hook's answer is what makes it usable.
  frame();
  ASSERT_NE(player->usable_in_reach(), nullptr);
  EXPECT_EQ(player->usable_in_reach()->name(), "Ground");
}

TEST_F(PlayerTest, AimingTurnsTheBodyAndPitchesTheCamera) {
  start();
  eng::Camera* cam = player->camera();
  ASSERT_NE(cam, nullptr);
  // Equally far to the side, up and ahead of the eyes: a yaw of 45 degrees and a pitch of about
  // 35.
  const glm::vec3 spot(5, 1.6f + 5, 5);
  player->aim_at(spot);
  const glm::vec3 want = glm::normalize(spot - cam->transform().position());
  // A dot product changes little near 1, so this tolerance still allows about 0.8 degrees; the yaw
  // check at the end is the strict one.
  EXPECT_NEAR(glm::dot(cam->transform().forward(), want), 1.0f, 1e-4f);
  frame(5);  // the aim holds while nothing turns the view
  EXPECT_NEAR(glm::dot(cam->transform().forward(), want), 1.0f, 1e-3f);
  EXPECT_NEAR(player->motion()->yaw, 45.0f, 1e-3f);
}

TEST_F(PlayerTest, WalkingSprintingAndCrouchingMoveAtTheirSpeeds) {
  start();
  frame(10);  // settle on the ground
  // Measures across the ground, leaving height out. Sixty frames make one second, so the distance
  // walked reads directly as units per second.
  auto walked = [&](int frames) {
    const glm::vec3 from = player_object->transform().position();
    frame(frames);
    const glm::vec3 d = player_object->transform().position() - from;
    return glm::length(glm::vec2(d.x, d.z));
  };
  EXPECT_TRUE(controls().set_axis("Vertical", 1.0f));
  EXPECT_NEAR(walked(60), 4.0f, 0.15f);
  EXPECT_TRUE(controls().hold("Sprint", ControlSource::Script, true));
  EXPECT_NEAR(walked(60), 7.0f, 0.2f);
  EXPECT_TRUE(controls().hold("Sprint", ControlSource::Script, false));
  EXPECT_TRUE(controls().hold("Crouch", ControlSource::Script, true));
  // One frame for the crouch to take hold, so that the measured second is all at crouching speed.
  frame();
  EXPECT_TRUE(player->motion()->crouched());
  EXPECT_NEAR(walked(60), 2.0f, 0.15f);
  EXPECT_TRUE(controls().hold("Crouch", ControlSource::Script, false));
  EXPECT_TRUE(controls().set_axis("Vertical", 0.0f));
  // Gives the camera time to rise back to its standing height of 1.6.
  frame(30);
  EXPECT_FALSE(player->motion()->crouched());
  EXPECT_NEAR(camera_object->transform().local_position().y, 1.6f, 0.01f);
}

TEST_F(PlayerTest, CrouchingUnderALowCeilingWaitsForHeadRoomToStand) {
  box("Ceiling", glm::vec3(0, 1.6f, 0), glm::vec3(4, 0.2f, 4));  // its underside at 1.5
  // At 1.1 the crouched body fits beneath the ceiling, while the standing one does not.
  player->motion()->crouch_height = 1.1f;
  start();
  EXPECT_TRUE(controls().hold("Crouch", ControlSource::Script, true));
  frame(3);
  EXPECT_TRUE(player->motion()->crouched());
  EXPECT_TRUE(controls().hold("Crouch", ControlSource::Script, false));
  frame(3);
  EXPECT_TRUE(player->motion()->crouched()) << "no room to stand";
  EXPECT_TRUE(controls().set_axis("Vertical", 1.0f));
  // Ninety frames at the crouching speed of 2 cover about 3 units, enough to clear the ceiling's
  // edge 2 units from the middle.
  frame(90);
  EXPECT_FALSE(player->motion()->crouched()) << "stood up once out from under it";
}

TEST_F(PlayerTest, AJumpLeavesTheGroundAndGravityBringsThePlayerBack) {
  start();
  // Lets the player settle first, so that the later grounded checks tell of the jump and not of
  // the start.
  frame(10);
  ASSERT_TRUE(player->motion()->grounded());
  EXPECT_TRUE(controls().tap("Jump"));
  frame(10);
  const float up = player_object->transform().position().y;
  EXPECT_GT(up, 0.5f);
  EXPECT_FALSE(player->motion()->grounded());
  // Seventy frames after the tap, a little over a second, the whole arc is over.
  frame(60);
  EXPECT_TRUE(player->motion()->grounded());
  EXPECT_NEAR(player_object->transform().position().y, 0.0f, 0.05f);
}

TEST_F(PlayerTest, TheLookTurnsWithinThePitchLimitsAndSlowsWhenZoomed) {
  start();
  eng::CameraRig* rig = player->camera_rig();
  EXPECT_TRUE(controls().set_axis("Mouse Y", 10.0f));
  // Far more turn than the range allows, so the pitch must stop exactly at the limit.
  frame(20);
  EXPECT_FLOAT_EQ(rig->pitch, rig->max_pitch);
  EXPECT_TRUE(controls().set_axis("Mouse Y", 0.0f));
  EXPECT_TRUE(controls().set_axis("Mouse X", 2.0f));
  // These frames are kept out of the measurement, which takes the turn of a single later frame
  // under a steady axis value.
  frame(1);
  frame(1);
  const float yaw_before = player->motion()->yaw;
  frame(1);
  const float normal_turn = player->motion()->yaw - yaw_before;
  // A tap switches the zoom on and it stays on; the second tap below switches it off. The axis
  // keeps its value, so the halved turn comes from the zoom alone.
  EXPECT_TRUE(controls().tap("Zoom"));
  frame(2);
  EXPECT_TRUE(rig->zoomed);
  const float zoomed_before = player->motion()->yaw;
  frame(1);
  EXPECT_NEAR(player->motion()->yaw - zoomed_before, normal_turn * 0.5f, 1e-3f);
  EXPECT_TRUE(controls().set_axis("Mouse X", 0.0f));
  // The field of view eases to its new value, so it is compared only after it has had time to
  // settle.
  frame(90);
  EXPECT_NEAR(player->camera()->field_of_view(), rig->zoom_field_of_view, 0.05f);
  EXPECT_TRUE(controls().tap("Zoom"));
  frame(90);
  EXPECT_FALSE(rig->zoomed);
  EXPECT_NEAR(player->camera()->field_of_view(), rig->field_of_view, 0.05f);
  // The frames stepped above add up to 206, so a count beyond 180 shows that the hook runs
  // throughout, zoomed or not.
  EXPECT_GT(hooks.count("camera_frame_begin"), 180);
}

TEST_F(PlayerTest, HugeLookAndMoveValuesLeaveTheHeadingAndPlaceFinite) {
  start();
  // 3e38 look units turn by 4.5e38 degrees: beyond a float, the heading would be NaN for good.
  EXPECT_TRUE(controls().set_axis("Mouse X", 3e38f));
  EXPECT_TRUE(controls().set_axis("Mouse Y", -3e38f));
  EXPECT_TRUE(controls().set_axis("Vertical", 3e38f));
  EXPECT_TRUE(controls().set_axis("Horizontal", 3e38f));
  frame(3);
  // With the axes back at zero, one more frame shows whether a bad value was kept in the heading,
  // the pitch or the position.
  EXPECT_TRUE(controls().set_axis("Mouse X", 0.0f));
  EXPECT_TRUE(controls().set_axis("Mouse Y", 0.0f));
  EXPECT_TRUE(controls().set_axis("Vertical", 0.0f));
  EXPECT_TRUE(controls().set_axis("Horizontal", 0.0f));
  frame(1);
  const glm::vec3 at = player_object->transform().position();
  EXPECT_TRUE(std::isfinite(player->motion()->yaw));
  EXPECT_TRUE(std::isfinite(player->camera_rig()->pitch));
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_LT(glm::length(at), 1.0f) << "a stick reads at most 1: three frames at walking speed";
  // The look still works afterwards.
  EXPECT_TRUE(controls().set_axis("Mouse X", 2.0f));
  // A NaN heading would also count as different from the one before, so this check relies on the
  // finite checks above.
  const float before = player->motion()->yaw;
  frame(1);
  EXPECT_NE(player->motion()->yaw, before);
}

TEST_F(PlayerTest, ASniperScopeZoomsFurtherThanTheRig) {
  eng::Weapon* sniper = weapon("Sniper", 5, true);
  // The weapon's own zoom value takes the place of the rig's while it is in hand.
  sniper->zoom_field_of_view = 15.0f;
  player->start_weapon = 5;
  start();
  EXPECT_TRUE(controls().tap("Zoom"));
  frame(120);
  EXPECT_NEAR(player->camera()->field_of_view(), 15.0f, 0.05f);
}

TEST_F(PlayerTest, TheInputStateIsOneReadingPerFrameAndSprintCanBeLetGo) {
  start();
  EXPECT_TRUE(controls().hold("Sprint", ControlSource::Script, true));
  // A held control stays down until it is released. `fire_pressed` is true for the first frame of
  // the hold alone, while `fire_held` lasts as long as the hold does.
  EXPECT_TRUE(controls().hold("Fire", ControlSource::Script, true));
  frame();
  eng::ShooterInput* in = player->input();
  EXPECT_TRUE(in->sprint_held());
  EXPECT_TRUE(in->fire_pressed());
  EXPECT_TRUE(in->fire_held());
  // Changes this frame's reading, not the control itself, which the script still holds down.
  in->set_sprint_held(false);
  EXPECT_FALSE(in->sprint_held()) << "written false, it stays so for the rest of the frame";
  frame();
  EXPECT_TRUE(in->sprint_held()) << "the next frame reads the controls afresh";
  EXPECT_FALSE(in->fire_pressed());
  EXPECT_TRUE(in->fire_held());
}

TEST_F(PlayerTest, ADeadPlayerStandsStill) {
  start();
  // The distance below includes height, so the player has to be at rest on the ground before the
  // start point is taken.
  frame(10);
  // Written directly, without a blow: standing still follows from the hit points themselves. A
  // living player would walk about 2 units in these 30 frames.
  player->hit_points = 0.0f;
  EXPECT_TRUE(controls().set_axis("Vertical", 1.0f));
  const glm::vec3 from = player_object->transform().position();
  frame(30);
  EXPECT_NEAR(glm::length(player_object->transform().position() - from), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace kit
