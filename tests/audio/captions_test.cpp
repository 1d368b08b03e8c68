// Captions: which spoken lines are heard now - only lines with words, within earshot of the
// listener, oldest first, left out once they end within the frame, none while turned off.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_module.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/captions.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"

namespace {

using eng::SoundClip;
using eng::SoundSource;

std::shared_ptr<SoundClip> line(const char* words, float seconds) {
  auto c = std::make_shared<SoundClip>("line", std::vector<float>(static_cast<size_t>(seconds * 22050), 0.1f));
  c->set_caption(words);
  return c;
}

class CaptionsTest : public ::testing::Test {
 protected:
  CaptionsTest() {
    eng::register_audio_module();
    eng::install_audio(engine);
  }
  // A live source at `where`, heard up to `range`.
  SoundSource* source(glm::vec3 where, float range) {
    eng::Object* o = engine.create_object("Speaker");
    o->transform().set_position(where);
    auto* s = o->add<SoundSource>();
    s->play_on_enable = false;
    s->set_max_distance(range);
    return s;
  }
  std::vector<std::string> words(const eng::Listener* listener, double ahead = 0) {
    std::vector<std::string> out;
    for (const eng::HeardLine& l : captions().heard(audio(), listener, ahead)) out.push_back(l.words);
    return out;
  }
  eng::AudioSystem& audio() { return engine.require<eng::AudioSystem>(); }
  eng::Captions& captions() { return engine.require<eng::Captions>(); }
  eng::Engine engine;
};

TEST_F(CaptionsTest, OnlySpokenLinesWithinEarshotAreCaptionedOldestFirst) {
  SoundSource* near = source({0, 0, 5}, 25);
  SoundSource* far = source({0, 0, 60}, 25);
  SoundSource* radio = source({0, 0, 60}, 500);
  radio->play_once(line("Squad: Go, go, go!", 1.3f));
  near->play_once(line("Bystander: Look at them go!", 6.0f));
  near->play_once(std::make_shared<SoundClip>("shot", std::vector<float>(2205, 0.5f)));  // an effect
  far->play_once(line("Bystander: Stay behind the net.", 6.0f));

  const eng::Listener here{{0, 0, 0}, {1, 0, 0}};
  const eng::Listener beside_far{{0, 0, 58}, {1, 0, 0}};
  struct Case {
    const char* what;
    const eng::Listener* listener;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"at the start", &here, {"Squad: Go, go, go!", "Bystander: Look at them go!"}},
      {"beside the far one", &beside_far, {"Squad: Go, go, go!", "Bystander: Stay behind the net."}},
      {"without a listener every line counts",
       nullptr,
       {"Squad: Go, go, go!", "Bystander: Look at them go!", "Bystander: Stay behind the net."}},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.listener), c.heard) << c.what;

  // Turned down to nothing, a line is still captioned; turned off, nothing is.
  audio().set_group_volume(eng::SoundGroup::voice, 0.0f);
  EXPECT_EQ(words(&here).size(), 2u);
  captions().set_shown(false);
  EXPECT_TRUE(words(&here).empty());
  captions().set_shown(true);
  EXPECT_EQ(words(&here).size(), 2u) << "and back on";
}

TEST_F(CaptionsTest, ALineIsCaptionedForItsLengthAtItsPitch) {
  SoundSource* s = source({0, 0, 0}, 50);
  s->set_pitch(2.0f);
  s->play_once(line("Officer: Attention.", 1.0f));  // heard for half a second at twice the speed
  struct Case {
    float frame;   // seconds of game time passed first
    double ahead;  // the frame about to be drawn
    bool captioned;
    double left;
  };
  // Quarter-second frames are exact in binary.
  const Case cases[] = {
      {0.0f, 0.0, true, 0.5}, {0.25f, 0.0, true, 0.25}, {0.0f, 0.25, false, 0}, {0.25f, 0.0, false, 0}};
  for (const Case& c : cases) {
    if (c.frame > 0) engine.step_frame(c.frame);
    const auto lines = captions().heard(audio(), nullptr, c.ahead);
    ASSERT_EQ(lines.size(), c.captioned ? 1u : 0u) << "after " << c.frame << " ahead " << c.ahead;
    if (c.captioned) {
      EXPECT_NEAR(lines[0].seconds_left, c.left, 1e-6);
    }
  }

  // A looping line lasts until it is stopped.
  s->set_pitch(1.0f);
  s->set_clip(line("Bystander: Chatter.", 0.5f));
  s->loop = true;
  s->play();
  engine.step_frame(0.75f);
  const auto looping = captions().heard(audio(), nullptr, 100.0);
  ASSERT_EQ(looping.size(), 1u);
  EXPECT_TRUE(std::isinf(looping[0].seconds_left));
  s->stop();
  EXPECT_TRUE(captions().heard(audio(), nullptr).empty());
}

}  // namespace
