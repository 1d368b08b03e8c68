// Clip players: playing by name, time in game seconds, ends and loops, bad names and the
// "clips" field; posing clips, their easing in, and following an animator's state.
#include <gtest/gtest.h>

#include "platform/animation/animation_module.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/state_animator.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using eng::ClipPlayer;

// Frames of a quarter second: exact in binary, so clip ends fall on known frames.
constexpr float kFrame = 0.25f;

// Each test gets its own engine and a player with three clips: a two-second loop, a one-second
// clip that ends and a half-second loop. The log is cleared because tests count warnings in it.
class Clips : public ::testing::Test {
 protected:
  Clips() {
    eng::register_animation_module();
    eng::install_animation(engine);
    eng::log().clear();
    player = engine.create_object("civilian")->add<ClipPlayer>();
    player->set_clips({{"idle", 2.0f, true}, {"Shame", 1.0f, false}, {"run", 0.5f, true}});
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step_frame(kFrame);
  }
  eng::Engine engine;
  ClipPlayer* player = nullptr;
};

// Three frames reach 0.75 s and the fourth reaches 1.0 s, where playing ends. Ending differs from
// stop(): the clip's name and its final time stay readable, while stop() empties the name.
TEST_F(Clips, AClipThatDoesNotLoopStopsAtItsLengthAndHoldsItsLastPose) {
  EXPECT_FALSE(player->is_playing());
  ASSERT_TRUE(player->play("Shame"));
  EXPECT_TRUE(player->is_playing());
  EXPECT_TRUE(player->is_playing("Shame"));
  EXPECT_FALSE(player->is_playing("idle"));
  frames(3);
  EXPECT_TRUE(player->is_playing("Shame"));
  EXPECT_FLOAT_EQ(player->time(), 0.75f);
  frames(1);
  EXPECT_FALSE(player->is_playing()) << "ended at 1 second";
  EXPECT_EQ(player->current_clip(), "Shame");
  EXPECT_FLOAT_EQ(player->time(), 1.0f);
}

TEST_F(Clips, ALoopingClipWrapsAndKeepsPlaying) {
  EXPECT_TRUE(player->play("idle"));
  frames(10);  // 2.5 s of a 2 s loop
  EXPECT_TRUE(player->is_playing("idle"));
  // 2.5 s less one full length of 2 s leaves 0.5 s; the remainder is kept.
  EXPECT_FLOAT_EQ(player->time(), 0.5f);
}

TEST_F(Clips, PlayingAnotherClipSwitchesButTheSameClipCarriesOn) {
  EXPECT_TRUE(player->play("idle"));
  frames(2);
  // Callers may ask for the same clip every frame: play answers true and leaves the 0.5 s already
  // played.
  EXPECT_TRUE(player->play("idle"));
  EXPECT_FLOAT_EQ(player->time(), 0.5f) << "asking every frame does not rewind";
  EXPECT_TRUE(player->play("run"));
  EXPECT_TRUE(player->is_playing("run"));
  EXPECT_FLOAT_EQ(player->time(), 0.0f);
  player->stop();
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(player->current_clip(), "");
}

TEST_F(Clips, AnUnknownNameWarnsOnceAndChangesNothing) {
  EXPECT_FALSE(player->play("dance"));
  EXPECT_FALSE(player->is_playing()) << "nothing plays";
  EXPECT_TRUE(player->play("idle"));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(player->play("dance"));
  EXPECT_TRUE(player->is_playing("idle")) << "the clip playing carries on";
  EXPECT_EQ(eng::log().count("no clip named \"dance\""), 1) << "asked every frame, warned once";
}

// Three ways to hold a clip are tried in turn: a time scale of 0, a disabled player and an
// inactive object. None ends it, so the last two frames bring it to 0.5 s.
TEST_F(Clips, TimeIsGameTimeAndOnlyRunsWhileThePlayerIsLive) {
  EXPECT_TRUE(player->play("Shame"));
  engine.time().set_scale(0);
  frames(8);
  EXPECT_FLOAT_EQ(player->time(), 0.0f) << "time scale 0 holds the clip";
  engine.time().set_scale(1);
  player->set_enabled(false);
  frames(2);
  EXPECT_FLOAT_EQ(player->time(), 0.0f);
  player->set_enabled(true);
  player->object().set_active(false);
  frames(2);
  EXPECT_FLOAT_EQ(player->time(), 0.0f);
  player->object().set_active(true);
  frames(2);
  EXPECT_FLOAT_EQ(player->time(), 0.5f);
}

TEST_F(Clips, TheAutoplayClipStartsWheneverThePlayerBecomesLive) {
  eng::Object* dog = engine.create_object("dog");
  // Inactive before the player is added, so that clips and autoplay are in place by the time it
  // becomes live; activation alone starts the walk, with no frame stepped.
  dog->set_active(false);
  auto* walk = dog->add<ClipPlayer>();
  walk->set_clips({{"walk", 1.0f, true}});
  walk->autoplay = "walk";
  EXPECT_FALSE(walk->is_playing());
  dog->set_active(true);
  EXPECT_TRUE(walk->is_playing("walk"));
}

// Field writes report through their return value: an empty string for success, otherwise the error
// text. A missing loop counts as false, and reading spells it out.
TEST_F(Clips, TheClipsFieldReadsAndWritesNamesLengthsAndLoops) {
  const eng::FieldInfo* f = player->class_info().field("clips");
  ASSERT_NE(f, nullptr);
  const auto clips = eng::Json::parse(R"([{"name": "Shame", "length": 1.2, "loop": true},
                                          {"name": "idle", "length": 3}])");
  EXPECT_EQ(f->write(*player, clips, nullptr), "");
  ASSERT_EQ(player->clips().size(), 2u);
  EXPECT_EQ(player->clips()[0], (eng::AnimationClip{"Shame", 1.2f, true}));
  EXPECT_EQ(player->clips()[1], (eng::AnimationClip{"idle", 3.0f, false}));
  EXPECT_EQ(f->read(*player)[1], eng::Json::parse(R"({"name": "idle", "length": 3.0, "loop": false})"));

  struct Bad {
    const char* json;
    const char* mentions;
  };
  // Each value breaks one rule: a zero length, a missing name, an unknown key, an entry that is
  // not an object, and a value that is not an array.
  const Bad bad[] = {{R"([{"name": "x", "length": 0}])", "above 0"},
                     {R"([{"length": 1}])", "name"},
                     {R"([{"name": "x", "length": 1, "speed": 2}])", "speed"},
                     {R"(["x"])", "expected"},
                     {R"({"name": "x"})", "array"}};
  for (const Bad& b : bad) {
    const std::string err = f->write(*player, eng::Json::parse(b.json), nullptr);
    EXPECT_NE(err.find(b.mentions), std::string::npos) << b.json << ": " << err;
  }
  EXPECT_EQ(player->clips().size(), 2u) << "a refused value leaves the clips as they were";

  eng::log().clear();
  EXPECT_TRUE(player->play("idle"));
  // The new list replaces the old one whole. Two entries share a name, so one remains; idle is in
  // neither, which ends the clip just started.
  player->set_clips({{"Shame", 1.0f, false}, {"Shame", 2.0f, true}});
  EXPECT_EQ(player->clips().size(), 1u);
  EXPECT_TRUE(eng::log().contains("listed twice"));
  EXPECT_FALSE(player->is_playing()) << "the clip playing is gone";
}

// The playing field works both ways: reading gives the current clip's name, empty when there is
// none, and writing a name starts that clip.
TEST_F(Clips, ThePlayingFieldShowsAndStartsTheClip) {
  const eng::FieldInfo* f = player->class_info().field("playing");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->read(*player), "");
  EXPECT_EQ(f->write(*player, "run", nullptr), "");
  EXPECT_TRUE(player->is_playing("run"));
  EXPECT_EQ(f->read(*player), "run");
  const eng::MethodInfo* stop = player->class_info().method("stop");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->call(*player, ""), "");
  EXPECT_FALSE(player->is_playing());
}

// ---- posing clips ----

eng::PoseTrack arm_swing() {
  // Over one second the arm pitches from 0 to 90 degrees and rises from y 1 to y 2, so at 0.5 s it
  // stands at 45 degrees and 1.5.
  eng::PoseTrack t;
  t.part = "Body/Arm";
  t.rotation = {{0.0f, {0, 0, 0}}, {1.0f, {90, 0, 0}}};
  t.position = {{0.0f, {0, 1, 0}}, {1.0f, {0, 2, 0}}};
  return t;
}

// Adds Body and Arm below the player's object so that the track's path Body/Arm finds its part.
// Blending is off, so a pose can be checked from the keys alone unless a test turns it on.
class Poses : public Clips {
 protected:
  Poses() {
    body = engine.create_object("Body", &player->object());
    arm = engine.create_object("Arm", body);
    player->blend_seconds = 0.0f;
    player->set_clips({{"swing", 1.0f, false, {arm_swing()}}, {"rest", 1.0f, true}});
  }
  // Reads pitch alone, which is enough as swing turns the arm about x only; glm gives radians,
  // hence the conversion.
  float arm_pitch() const { return glm::degrees(glm::eulerAngles(arm->transform().local_rotation()).x); }
  eng::Object* body;
  eng::Object* arm;
};

TEST_F(Poses, APosingClipMovesItsPartsBetweenTheKeysAndHoldsTheLastPose) {
  EXPECT_TRUE(player->play("swing"));
  frames(2);  // 0.5 s: half way
  EXPECT_NEAR(arm_pitch(), 45.0f, 0.01f);
  EXPECT_NEAR(arm->transform().local_position().y, 1.5f, 1e-5f);
  frames(4);  // past the end of a clip that does not loop
  EXPECT_NEAR(arm_pitch(), 90.0f, 0.05f);
  EXPECT_NEAR(arm->transform().local_position().y, 2.0f, 1e-5f);
  EXPECT_FALSE(player->is_playing());
  // A clip with no tracks leaves the parts where they are.
  EXPECT_TRUE(player->play("rest"));
  frames(2);
  EXPECT_NEAR(arm->transform().local_position().y, 2.0f, 1e-5f);
}

TEST_F(Poses, ANewClipEasesInFromThePoseItFound) {
  player->blend_seconds = 1.0f;
  // Set before play, since the pose found at that moment is what the blend starts from.
  arm->transform().set_local_position({0, 3, 0});
  EXPECT_TRUE(player->play("swing"));
  frames(1);  // 0.25 s: a quarter of the way from 3 to the clip's 1.25
  // The clip alone gives 1.25 at 0.25 s and the blend weight is 0.25, so y is 3 - 0.4375 = 2.5625.
  EXPECT_NEAR(arm->transform().local_position().y, 3.0f + 0.25f * (1.25f - 3.0f), 1e-4f);
  frames(3);  // blend over: the clip alone
  EXPECT_NEAR(arm->transform().local_position().y, 2.0f, 1e-4f);
}

TEST_F(Poses, FollowingTheAnimatorPlaysTheClipOfItsState) {
  auto* animator = player->object().add<eng::StateAnimator>();
  animator->set_parameters({{"Swinging", false}});
  // Links the Swinging parameter to the state swing; with the parameter false the animator falls
  // back to default_state.
  animator->states = {{"Swinging", "swing"}};
  animator->default_state = "rest";
  player->follow_animator = true;
  frames(1);
  EXPECT_TRUE(player->is_playing("rest"));
  animator->set_bool("Swinging", true);
  frames(1);
  EXPECT_TRUE(player->is_playing("swing"));
  animator->set_bool("Swinging", false);
  animator->default_state = "no such clip";
  eng::log().clear();
  frames(1);
  // swing has run for at most 0.5 s of its one second, so it has not ended by itself.
  EXPECT_TRUE(player->is_playing("swing")) << "a state with no clip of its name changes nothing";
  EXPECT_EQ(eng::log().count("no clip named"), 0) << "and warns of nothing";
}

TEST_F(Poses, TracksAreReadAndRefusedInSceneData) {
  const eng::FieldInfo* f = player->class_info().field("clips");
  const auto good = eng::Json::parse(R"([{"name": "wave", "length": 1, "loop": true,
      "tracks": [{"part": "Body/Arm", "rotation": [[0, 0, 0, 0], [1, 90, 0, 0]], "position": [[0.5, 0, 1, 0]]}]}])");
  ASSERT_EQ(f->write(*player, good, nullptr), "");
  ASSERT_EQ(player->clips()[0].tracks.size(), 1u);
  EXPECT_EQ(player->clips()[0].tracks[0].rotation[1], (eng::PoseKey{1.0f, {90, 0, 0}}));
  EXPECT_EQ(f->read(*player), good) << "written back as read";
  const struct {
    const char* json;
    const char* mentions;
  } bad[] = {
      {R"([{"name": "x", "length": 1, "tracks": [{"rotation": []}]}])", "part"},
      {R"([{"name": "x", "length": 1, "tracks": [{"part": "a", "rotation": [[0, 1, 2]]}]}])", "[time, x, y, z]"},
      {R"([{"name": "x", "length": 1, "tracks": [{"part": "a", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]}])",
       "time order"},
      {R"([{"name": "x", "length": 1, "tracks": [{"part": "a", "position": [[2, 0, 0, 0]]}]}])",
       "after the clip's length"},
      {R"([{"name": "x", "length": 1, "tracks": [{"part": "a", "scale": []}]}])", "scale"}};
  // In order: no part, a key with three numbers, times running back from 0.5 to 0.2, a key at 2 s
  // in a one-second clip, and an unknown scale track.
  for (const auto& b : bad) {
    const std::string err = f->write(*player, eng::Json::parse(b.json), nullptr);
    EXPECT_NE(err.find(b.mentions), std::string::npos) << b.json << ": " << err;
  }
}

}  // namespace
