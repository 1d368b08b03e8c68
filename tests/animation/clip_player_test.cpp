// Clip players: playing by name, time in game seconds, ends and loops, bad names and the
// "clips" field.
#include <gtest/gtest.h>

#include "platform/animation/animation_module.h"
#include "platform/animation/clip_player.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using eng::ClipPlayer;

// Frames of a quarter second: exact in binary, so clip ends fall on known frames.
constexpr float kFrame = 0.25f;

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
  player->play("idle");
  frames(10);  // 2.5 s of a 2 s loop
  EXPECT_TRUE(player->is_playing("idle"));
  EXPECT_FLOAT_EQ(player->time(), 0.5f);
}

TEST_F(Clips, PlayingAnotherClipSwitchesButTheSameClipCarriesOn) {
  player->play("idle");
  frames(2);
  player->play("idle");
  EXPECT_FLOAT_EQ(player->time(), 0.5f) << "asking every frame does not rewind";
  player->play("run");
  EXPECT_TRUE(player->is_playing("run"));
  EXPECT_FLOAT_EQ(player->time(), 0.0f);
  player->stop();
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(player->current_clip(), "");
}

TEST_F(Clips, AnUnknownNameWarnsOnceAndChangesNothing) {
  EXPECT_FALSE(player->play("dance"));
  EXPECT_FALSE(player->is_playing()) << "nothing plays";
  player->play("idle");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(player->play("dance"));
  EXPECT_TRUE(player->is_playing("idle")) << "the clip playing carries on";
  EXPECT_EQ(eng::log().count("no clip named \"dance\""), 1) << "asked every frame, warned once";
}

TEST_F(Clips, TimeIsGameTimeAndOnlyRunsWhileThePlayerIsLive) {
  player->play("Shame");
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
  dog->set_active(false);
  auto* walk = dog->add<ClipPlayer>();
  walk->set_clips({{"walk", 1.0f, true}});
  walk->autoplay = "walk";
  EXPECT_FALSE(walk->is_playing());
  dog->set_active(true);
  EXPECT_TRUE(walk->is_playing("walk"));
}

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
  player->play("idle");
  player->set_clips({{"Shame", 1.0f, false}, {"Shame", 2.0f, true}});
  EXPECT_EQ(player->clips().size(), 1u);
  EXPECT_TRUE(eng::log().contains("listed twice"));
  EXPECT_FALSE(player->is_playing()) << "the clip playing is gone";
}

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

}  // namespace
