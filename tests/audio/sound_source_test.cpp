// Sound sources: starting when enabled with a clip, ends and loops, pitch, one-shots, the
// front end's voice list, and one-shots at a point that clean up after themselves.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/audio_module.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using eng::SoundClip;
using eng::SoundSource;

// Frames of a quarter second: exact in binary, so clip ends fall on known frames.
constexpr float kFrame = 0.25f;

// Each test gets an engine of its own with the audio system installed, and steps it by hand. The
// log is global, so it is cleared last; the tests that count warnings then start from zero.
class Sources : public ::testing::Test {
 protected:
  Sources() {
    eng::register_audio_module();
    eng::install_audio(engine);
    eng::log().clear();
  }
  // A failed lookup marks the test as failed but still returns the null pointer. Asking twice for
  // one name is expected to give the same clip, which the one-shot test uses when it compares
  // pointers.
  std::shared_ptr<SoundClip> clip(const char* name) {
    std::string error;
    auto c = eng::assets().get<SoundClip>(name, error);
    EXPECT_TRUE(c) << name << ": " << error;
    return c;
  }
  // A source on a new object, switched off, holding a one-second clip.
  SoundSource* idle_source(const char* name = "MineRadiusCollider") {
    auto* s = engine.create_object(name)->add<SoundSource>();
    // Switched off before the clip is set, so the sound cannot start until the test enables it and
    // every playback begins at a known frame.
    s->set_enabled(false);
    s->set_clip(clip("tone:440:1"));
    return s;
  }
  // Runs whole engine frames, so sources advance as they would in a game; four of them make one
  // second at normal time scale.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step_frame(kFrame);
  }
  eng::AudioSystem& audio() { return engine.require<eng::AudioSystem>(); }
  eng::Engine engine;
};

TEST_F(Sources, BecomingLiveWithAClipStartsIt) {
  SoundSource* beep = idle_source();
  EXPECT_FALSE(beep->is_playing());
  beep->set_enabled(true);
  EXPECT_TRUE(beep->is_playing()) << "enabling a source with a clip starts it";

  SoundSource* talk = idle_source("civilian");
  talk->set_enabled(true);
  // The component itself stays enabled here; only its object goes inactive. Both have to be on for
  // the source to be live.
  talk->object().set_active(false);
  EXPECT_FALSE(talk->is_playing()) << "an inactive object stops its source";
  talk->object().set_active(true);
  EXPECT_TRUE(talk->is_playing()) << "and activating it starts the clip again";

  SoundSource* quiet = idle_source("quiet");
  // Has to be cleared before the source is enabled, since enabling is what would start the clip.
  quiet->play_on_enable = false;
  quiet->set_enabled(true);
  EXPECT_FALSE(quiet->is_playing());

  // A new source is enabled from the start, so this one is live at once, with nothing to play.
  auto* empty = engine.create_object("empty")->add<SoundSource>();
  EXPECT_FALSE(empty->is_playing()) << "no clip, nothing to start";
  EXPECT_EQ(eng::log().lines().size(), 0u) << "starting by itself without a clip is not a fault";
}

TEST_F(Sources, DisablingStopsAndTheClipStopsAtItsEndUnlessItLoops) {
  SoundSource* once = idle_source("once");
  SoundSource* looping = idle_source("looping");
  looping->loop = true;
  once->set_enabled(true);
  looping->set_enabled(true);
  // Three frames reach 0.75 s. The fourth reaches exactly 1 s, and a clip at its end counts as
  // over, not as playing its last sample.
  frames(3);
  EXPECT_TRUE(once->is_playing());
  EXPECT_DOUBLE_EQ(once->time(), 0.75);
  frames(1);
  EXPECT_FALSE(once->is_playing()) << "a one-second clip has ended";
  // Nine frames in all are 2.25 s, so the looping clip is a quarter second into its third round.
  // The position wraps instead of growing.
  frames(5);
  EXPECT_TRUE(looping->is_playing());
  EXPECT_DOUBLE_EQ(looping->time(), 0.25);

  looping->set_enabled(false);
  EXPECT_FALSE(looping->is_playing()) << "disabling stops";
  looping->set_enabled(true);
  EXPECT_DOUBLE_EQ(looping->time(), 0.0) << "and enabling starts from the beginning";
}

TEST_F(Sources, PitchScalesThePlaybackSpeed) {
  struct Case {
    float pitch;
    int frames_playing;  // whole quarter-second frames after which the one-second clip still plays
  };
  // At pitch 2 the one-second clip lasts 0.5 s, two frames, so it still plays after one. At pitch
  // 0.5 it lasts 2 s, eight frames, and still plays after seven.
  const Case cases[] = {{1.0f, 3}, {2.0f, 1}, {0.5f, 7}};
  for (const Case& c : cases) {
    SoundSource* s = idle_source();
    s->set_pitch(c.pitch);
    s->set_enabled(true);
    frames(c.frames_playing);
    EXPECT_TRUE(s->is_playing()) << "pitch " << c.pitch;
    frames(1);
    EXPECT_FALSE(s->is_playing()) << "pitch " << c.pitch << " ends after "
                                  << static_cast<float>(c.frames_playing + 1) * kFrame << " s";
  }
  SoundSource* held = idle_source();
  held->set_pitch(0);
  held->set_enabled(true);
  // Five seconds, far beyond the clip's length, so a position that crept forward at all would
  // show.
  frames(20);
  EXPECT_TRUE(held->is_playing()) << "pitch 0 holds the sound";
  EXPECT_DOUBLE_EQ(held->time(), 0.0);
}

TEST_F(Sources, GameTimeDrivesPlayback) {
  SoundSource* s = idle_source();
  s->set_enabled(true);
  // Playback follows scaled game time, not the length of the frame handed to the engine.
  engine.time().set_scale(0);
  frames(10);
  EXPECT_DOUBLE_EQ(s->time(), 0.0) << "paused with the game";
  engine.time().set_scale(0.5f);
  // Two frames of 0.25 s at half speed add 0.25 s. The ten paused frames must not be caught up
  // afterwards.
  frames(2);
  EXPECT_DOUBLE_EQ(s->time(), 0.25);
}

TEST_F(Sources, OneShotsPlayOverTheClipAndTheVoicesListWhatIsHeard) {
  SoundSource* s = idle_source("Spawner");
  s->object().transform().set_position({1, 2, 3});
  s->set_volume(0.5f);
  s->set_enabled(true);
  // Both one-shots overlap the clip and each other; neither takes the other's place.
  s->play_once(clip("beep"), 0.5f);
  s->play_once(clip("beep"));
  EXPECT_EQ(s->clip(), clip("tone:440:1")) << "a one-shot leaves the clip alone";

  // The checks rely on the order of the list: the source's own clip first, then its one-shots as
  // they were started.
  auto voices = audio().voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_EQ(voices[0].clip, s->clip());
  EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
  // 0.5 for the source times 0.5 for the one-shot.
  EXPECT_FLOAT_EQ(voices[1].volume, 0.25f) << "the one-shot's volume times the source's";
  EXPECT_EQ(voices[2].world_position, glm::vec3(1, 2, 3));
  // The two beeps share one clip and one source, so only the number tells the front end that they
  // are separate sounds.
  EXPECT_NE(voices[1].id, voices[2].id);
  const uint64_t clip_id = voices[0].id;

  frames(1);  // the 0.2 s beeps are over, the clip is not
  voices = audio().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].id, clip_id) << "a playback keeps its number while it lasts";
  // The clip is already playing, so this starts it over. The new number tells a listener to the
  // list that the sound began again, which the unchanged clip pointer could not.
  s->play();
  EXPECT_NE(audio().voices()[0].id, clip_id) << "a restart is a new playback";

  s->play_once(clip("beep"));
  s->stop();
  EXPECT_FALSE(s->is_playing()) << "stop ends the clip and the one-shots";
}

TEST_F(Sources, SpokenLinesAreVoicesAndTheGroupsKeepTheirLoudness) {
  SoundSource* s = idle_source();
  s->set_enabled(true);
  // Built directly from samples, without the library, so the caption alone decides that it is
  // spoken.
  auto line = std::make_shared<SoundClip>("line", std::vector<float>(22050, 0.1f));
  line->set_caption("Officer: Attention.");
  s->play_once(line);
  const auto voices = audio().voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].group, eng::SoundGroup::effects) << "the tone has no words";
  EXPECT_EQ(voices[1].group, eng::SoundGroup::voice);

  struct Case {
    float set, kept;
  };
  // Values outside 0..1 are pulled to the nearer end. Master and voice are set together in each
  // round, while effects is not set at all and must keep its 1.
  for (const Case& c : {Case{0.4f, 0.4f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{-2.0f, 0.0f}, Case{3.0f, 1.0f}}) {
    audio().set_master_volume(c.set);
    audio().set_group_volume(eng::SoundGroup::voice, c.set);
    EXPECT_FLOAT_EQ(audio().master_volume(), c.kept) << c.set;
    EXPECT_FLOAT_EQ(audio().group_volume(eng::SoundGroup::voice), c.kept) << c.set;
    EXPECT_FLOAT_EQ(audio().group_volume(eng::SoundGroup::effects), 1.0f) << "the other group is left alone";
  }
}

TEST_F(Sources, TheMixLevelsScaleWhatIsHeard) {
  SoundSource* shot = idle_source("Gun");
  SoundSource* talk = idle_source("Officer");
  // A clip with words beside it is a spoken line: the voice level is its group's.
  auto line = std::make_shared<SoundClip>("line", std::vector<float>(22050, 0.1f));
  line->set_caption("Officer: Attention.");
  talk->set_clip(line);
  // The shot is created and enabled before the talk, and the checks below count on it being voice
  // 0.
  shot->set_volume(0.8f);
  shot->set_enabled(true);
  talk->set_enabled(true);
  struct Case {
    eng::MixLevels levels;
    float shot, talk;  // what each is heard at
  };
  // What is heard is the source's volume times master times its group's level. With all three at
  // 0.5 the shot comes to 0.8 · 0.5 · 0.5 = 0.2 and the talk to 1 · 0.5 · 0.5 = 0.25. The last row
  // is kept as master 1, effects 0 and voice 1.
  const Case cases[] = {
      {{1, 1, 1}, 0.8f, 1.0f},           {{0.5f, 1, 1}, 0.4f, 0.5f},  // master scales both
      {{1, 0.25f, 1}, 0.2f, 1.0f},                                    // effects: the shot only
      {{1, 1, 0}, 0.8f, 0.0f},                                        // voice: the talk only
      {{0.5f, 0.5f, 0.5f}, 0.2f, 0.25f}, {{2, -1, NAN}, 0.0f, 1.0f},  // out of 0..1: clamped; not a number: 1
  };
  for (const Case& c : cases) {
    audio().set_mix_levels(c.levels);
    const auto voices = audio().voices();
    ASSERT_EQ(voices.size(), 2u);
    // Read back from the system, not taken from the case, so the clamped levels are the ones used.
    // A voice's volume leaves the mix out; whoever plays it multiplies by the level of its group.
    const eng::MixLevels& heard = audio().mix_levels();
    EXPECT_FLOAT_EQ(voices[0].volume * heard.of(voices[0].group), c.shot)
        << c.levels.master << " " << c.levels.effects << " " << c.levels.voice;
    EXPECT_FLOAT_EQ(voices[1].volume * heard.of(voices[1].group), c.talk)
        << c.levels.master << " " << c.levels.effects << " " << c.levels.voice;
  }
}

TEST_F(Sources, PlayingNeedsALiveSourceAndAClip) {
  SoundSource* off = idle_source("off");
  off->play();
  off->play_once(clip("beep"));
  EXPECT_FALSE(off->is_playing());
  // One warning from play and one from play_once: both refuse a source that is not live, although
  // each has a clip.
  EXPECT_EQ(eng::log().count("disabled or inactive"), 2);

  // The opposite case: live, but without a clip. An explicit request is reported here, unlike the
  // silent start of an empty source when it becomes live.
  auto* bare = engine.create_object("bare")->add<SoundSource>();
  bare->play();
  bare->play_once(nullptr);
  EXPECT_FALSE(bare->is_playing());
  EXPECT_EQ(eng::log().count("has no clip"), 2);
}

TEST_F(Sources, FieldsCheckTheirValues) {
  auto* s = engine.create_object("s")->add<SoundSource>();
  const eng::ClassInfo& info = s->class_info();
  struct Case {
    const char* field;
    eng::Json value;
    // A pointer to the getter, so a value written through the field table is read back through the
    // class itself.
    float (SoundSource::*read)() const;
    float want;
  };
  // All rows write to one source in turn. The last expects the 40 of the row before it to stand
  // after a 0, so those two must stay in this order.
  const Case cases[] = {{"volume", 0.75, &SoundSource::volume, 0.75f},
                        {"volume", 1.5, &SoundSource::volume, 1.0f},
                        {"volume", -2, &SoundSource::volume, 0.0f},
                        {"pitch", 2, &SoundSource::pitch, 2.0f},
                        {"pitch", -1, &SoundSource::pitch, 0.0f},
                        {"max_distance", 40, &SoundSource::max_distance, 40.0f},
                        {"max_distance", 0, &SoundSource::max_distance, 40.0f}};
  for (const Case& c : cases) {
    // An empty string means the write was accepted. Values out of range count as accepted too:
    // they are corrected and warned about, not returned as errors.
    EXPECT_EQ(info.field(c.field)->write(*s, c.value, nullptr), "") << c.field;
    EXPECT_FLOAT_EQ((s->*c.read)(), c.want) << c.field << " = " << c.value.dump();
  }
  // The four are volume 1.5 and -2, pitch -1 and max_distance 0.
  EXPECT_EQ(eng::log().count("sound"), 4) << "each out-of-range value warns";

  EXPECT_EQ(info.field("clip")->write(*s, "talk", nullptr), "");
  ASSERT_TRUE(s->clip());
  EXPECT_FLOAT_EQ(s->clip()->length(), 1.5f);
  // An unknown clip name is an error, unlike a number out of range. The source still has a clip to
  // play afterwards, as the next writes show.
  EXPECT_NE(info.field("clip")->write(*s, "no_such_sound", nullptr), "");
  // Writing true to this field starts the clip, and reading it gives the present state.
  EXPECT_EQ(info.field("playing")->write(*s, true, nullptr), "");
  EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(info.field("playing")->read(*s), true);
  s->set_clip(clip("beep"));
  EXPECT_FALSE(s->is_playing()) << "a new clip stops the old one";
}

TEST_F(Sources, AOneShotAtAPointRemovesItsObjectWhenTheClipEnds) {
  // The call takes no engine, so it has to find the fixture's by itself. It makes the object that
  // carries the source and hands back a pointer that is good only until the clip ends.
  SoundSource* s = eng::play_clip_at(clip("beep"), {4, 0, -2}, 0.75f);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(s->object().transform().position(), glm::vec3(4, 0, -2));
  EXPECT_EQ(engine.find_all_named("One-shot sound").size(), 1u);
  ASSERT_EQ(audio().voices().size(), 1u);
  EXPECT_FLOAT_EQ(audio().voices()[0].volume, 0.75f);
  EXPECT_FLOAT_EQ(audio().voices()[0].max_distance, 500.0f);

  for (int i = 0; i < 3; ++i) engine.step_frame(0.05f);  // 0.15 s of the 0.2 s beep
  EXPECT_EQ(engine.find_all_named("One-shot sound").size(), 1u) << "still playing";
  // Reaches 0.25 s, one frame past the beep's 0.2 s, so rounding in the sum of 0.05 s steps cannot
  // decide the result.
  for (int i = 0; i < 2; ++i) engine.step_frame(0.05f);
  EXPECT_TRUE(engine.find_all_named("One-shot sound").empty()) << "removed once the beep ended";
  // The audio system must let go of the source as well, or it would hold a pointer to a destroyed
  // one.
  EXPECT_TRUE(audio().sources().empty());

  // Refused before an object is made, so nothing is left behind in the scene.
  EXPECT_EQ(eng::play_clip_at(nullptr, {0, 0, 0}), nullptr);
  EXPECT_TRUE(engine.find_all_named("One-shot sound").empty());
}

// Stands outside the fixture because the fixture installs the audio system. The module is still
// registered, so the clip can be found and the missing system is the only reason for the refusal.
TEST(SourcesWithoutAnAudioSystem, OneShotsAtAPointAreRefused) {
  eng::register_audio_module();
  eng::Engine bare;
  eng::log().clear();
  std::string error;
  auto beep = eng::assets().get<SoundClip>("beep", error);
  EXPECT_EQ(eng::play_clip_at(beep, {0, 0, 0}), nullptr);
  EXPECT_TRUE(eng::log().contains("no audio system"));
  EXPECT_TRUE(bare.find_all_named("One-shot sound").empty());
}

}  // namespace
