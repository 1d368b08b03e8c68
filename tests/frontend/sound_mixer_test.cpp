// Mixing the audio system's voices: samples at the clip's rate, volume and pitch, game time
// standing still, voices that stop, loops, drift from the engine's position, clipping.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/sound_mixer.h"

namespace {

using frontend::SoundMixer;
using frontend::VoiceInput;

// Sample i reads i x step.
std::shared_ptr<eng::SoundClip> ramp(int n, float step = 0.01f) {
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = step * static_cast<float>(i);
  return std::make_shared<eng::SoundClip>("ramp", std::move(s));
}

std::vector<float> pull(SoundMixer& m, int frames, int rate = eng::SoundClip::kSampleRate) {
  std::vector<float> out(static_cast<size_t>(frames), 99.0f);
  m.mix(out.data(), frames, rate);
  return out;
}

TEST(SoundMixerTest, AVoicePlaysItsSamplesTimesItsVolume) {
  SoundMixer m;
  m.set_voices({VoiceInput{1, ramp(50), 0.0, 0.5f, 1.0f, false}}, 1.0f);
  const auto out = pull(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 0.005f);
  EXPECT_FLOAT_EQ(out[3], 0.015f);
  // The next pull goes on where this one stopped.
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.02f);
}

TEST(SoundMixerTest, PitchAndTheDeviceRateSetTheStep) {
  struct Case {
    float pitch;
    int rate;
    float second_sample;  // the value read for output sample 1
  };
  for (const Case& c : {Case{2.0f, 22050, 0.02f}, Case{1.0f, 44100, 0.005f}, Case{0.5f, 22050, 0.005f}}) {
    SoundMixer m;
    m.set_voices({VoiceInput{1, ramp(50), 0.0, 1.0f, c.pitch, false}}, 1.0f);
    EXPECT_NEAR(pull(m, 2, c.rate)[1], c.second_sample, 1e-6) << "pitch " << c.pitch << " at " << c.rate;
  }
}

TEST(SoundMixerTest, StartsWhereTheEngineIsAndStopsWhenTheVoiceGoes) {
  SoundMixer m;
  auto clip = ramp(22050, 1.0f / 22050);
  m.set_voices({VoiceInput{1, clip, 0.5, 1.0f, 1.0f, false}}, 1.0f);  // half a second in
  EXPECT_NEAR(pull(m, 1)[0], 0.5f, 1e-4);
  m.set_voices({}, 1.0f);
  EXPECT_EQ(pull(m, 3), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(m.voice_count(), 0u);
}

TEST(SoundMixerTest, GameTimeStandingStillSilencesEverything) {
  SoundMixer m;
  m.set_voices({VoiceInput{1, ramp(50), 0.001, 1.0f, 1.0f, true}}, 0.0f);
  EXPECT_EQ(pull(m, 3), (std::vector<float>{0, 0, 0}));
  m.set_voices({VoiceInput{1, ramp(50), 0.001, 1.0f, 1.0f, true}}, 1.0f);
  EXPECT_GT(pull(m, 1)[0], 0.0f) << "and it goes on from where it held";
}

TEST(SoundMixerTest, AClipEndsOnceUnlessItLoops) {
  SoundMixer once, looping;
  once.set_voices({VoiceInput{1, ramp(3), 0.0, 1.0f, 1.0f, false}}, 1.0f);
  looping.set_voices({VoiceInput{2, ramp(3), 0.0, 1.0f, 1.0f, true}}, 1.0f);
  const auto a = pull(once, 6), b = pull(looping, 6);
  EXPECT_EQ(a, (std::vector<float>{0, 0.01f, 0.02f, 0, 0, 0}));
  EXPECT_NEAR(b[3], 0.0f, 1e-6);
  EXPECT_NEAR(b[5], 0.02f, 1e-6);
}

TEST(SoundMixerTest, SmallDriftIsKeptAndLargeDriftPutsTheVoiceBack) {
  SoundMixer m;
  auto clip = ramp(22050, 1.0f / 22050);
  m.set_voices({VoiceInput{1, clip, 0.0, 1.0f, 1.0f, false}}, 1.0f);
  pull(m, 100);                                                       // the mixer is 100 samples in
  m.set_voices({VoiceInput{1, clip, 0.0, 1.0f, 1.0f, false}}, 1.0f);  // the engine lags a little
  EXPECT_NEAR(pull(m, 1)[0], 100.0f / 22050, 1e-6) << "sample 100 comes next: playback stays smooth";
  m.set_voices({VoiceInput{1, clip, 0.5, 1.0f, 1.0f, false}}, 1.0f);  // the engine jumped ahead
  EXPECT_NEAR(pull(m, 1)[0], 0.5f, 1e-4);
  // A restart of the clip is a new voice and starts over.
  m.set_voices({VoiceInput{2, clip, 0.0, 1.0f, 1.0f, false}}, 1.0f);
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.0f);
}

TEST(SoundMixerTest, TheSumIsClampedToTheDevicesRange) {
  SoundMixer m;
  auto loud = std::make_shared<eng::SoundClip>("loud", std::vector<float>{0.8f, -0.8f});
  m.set_voices({VoiceInput{1, loud, 0.0, 1.0f, 1.0f, false}, VoiceInput{2, loud, 0.0, 1.0f, 1.0f, false}}, 1.0f);
  EXPECT_EQ(pull(m, 2), (std::vector<float>{1.0f, -1.0f}));
}

}  // namespace
