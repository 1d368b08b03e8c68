// Mixing the audio system's voices: samples at the clip's rate, volume and pitch, game time
// standing still, voices that stop, loops, drift from the engine's position, clipping, the two
// ears by the pan, the player's loudness per group, and hand-overs while the device pulls.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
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

// A voice ahead is heard at √½ in each ear.
constexpr float kCentre = 0.70710678f;

// Both ears, interleaved.
std::vector<float> pull_stereo(SoundMixer& m, int frames, int rate = eng::SoundClip::kSampleRate) {
  std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
  m.mix(out.data(), frames, rate);
  return out;
}

// The left ear, scaled back from the centre's gain: for a voice ahead, what it plays.
std::vector<float> pull(SoundMixer& m, int frames, int rate = eng::SoundClip::kSampleRate) {
  const std::vector<float> both = pull_stereo(m, frames, rate);
  std::vector<float> out;
  for (size_t i = 0; i < both.size(); i += 2) {
    EXPECT_FLOAT_EQ(both[i], both[i + 1]) << "a voice ahead is the same in both ears";
    out.push_back(both[i] / kCentre);
  }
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
  EXPECT_EQ(pull_stereo(m, 2), (std::vector<float>{1.0f, 1.0f, -1.0f, -1.0f}));
}

TEST(SoundMixerTest, ThePanPlacesTheVoiceBetweenTheEars) {
  struct Case {
    float pan;
    float left, right;  // the gain of each ear
  };
  const Case cases[] = {{-1.0f, 1.0f, 0.0f},
                        {-0.5f, 0.92387953f, 0.38268343f},
                        {0.0f, kCentre, kCentre},
                        {0.5f, 0.38268343f, 0.92387953f},
                        {1.0f, 0.0f, 1.0f}};
  auto flat = std::make_shared<eng::SoundClip>("flat", std::vector<float>(10, 0.5f));
  for (const Case& c : cases) {
    SoundMixer m;
    m.set_voices({VoiceInput{1, flat, 0.0, 0.8f, 1.0f, false, c.pan}}, 1.0f);
    const auto out = pull_stereo(m, 1);
    EXPECT_NEAR(out[0], 0.4f * c.left, 1e-6) << "pan " << c.pan;
    EXPECT_NEAR(out[1], 0.4f * c.right, 1e-6) << "pan " << c.pan;
  }
}

TEST(SoundMixerTest, ThePlayersLoudnessScalesEachGroup) {
  struct Case {
    float master, effects, voice;
    float effect_heard, voice_heard;  // × the sample, before the pan
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  {0.5f, 1.0f, 1.0f, 0.5f, 0.5f},  {1.0f, 0.25f, 1.0f, 0.25f, 1.0f},
      {1.0f, 1.0f, 0.0f, 1.0f, 0.0f},  {0.5f, 0.5f, 0.8f, 0.25f, 0.4f}, {0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
      {2.0f, -1.0f, 1.0f, 0.0f, 1.0f},  // out of range is clamped
  };
  auto flat = std::make_shared<eng::SoundClip>("flat", std::vector<float>(10, 0.5f));
  for (const Case& c : cases) {
    SoundMixer m;
    m.set_master_gain(c.master);
    m.set_group_gain(eng::SoundGroup::effects, c.effects);
    m.set_group_gain(eng::SoundGroup::voice, c.voice);
    // The effect fully left, the voice fully right: each ear hears one group.
    m.set_voices({VoiceInput{1, flat, 0.0, 1.0f, 1.0f, false, -1.0f, eng::SoundGroup::effects},
                  VoiceInput{2, flat, 0.0, 1.0f, 1.0f, false, 1.0f, eng::SoundGroup::voice}},
                 1.0f);
    const auto out = pull_stereo(m, 1);
    EXPECT_NEAR(out[0], 0.5f * c.effect_heard, 1e-6) << c.master << " " << c.effects << " " << c.voice;
    EXPECT_NEAR(out[1], 0.5f * c.voice_heard, 1e-6) << c.master << " " << c.effects << " " << c.voice;
  }
}

TEST(SoundMixerTest, HandOversWhileTheDevicePullsKeepEveryVoiceWhole) {
  // The game thread hands over as fast as it can while the device pulls: every pull hears
  // either voice 1 alone or voice 1 and voice 2 (each a constant), never a torn list. Run under
  // the thread sanitizer, this also shows the two threads share nothing unguarded.
  SoundMixer m;
  auto a = std::make_shared<eng::SoundClip>("a", std::vector<float>(22050, 0.125f));
  auto b = std::make_shared<eng::SoundClip>("b", std::vector<float>(22050, 0.25f));
  std::atomic<bool> done{false};
  std::thread game([&] {
    for (int i = 0; i < 4000; ++i) {
      std::vector<VoiceInput> voices{VoiceInput{1, a, 0.0, 1.0f, 1.0f, true, -1.0f}};
      if (i % 2) voices.push_back(VoiceInput{2, b, 0.0, 1.0f, 1.0f, true, -1.0f});
      m.set_voices(voices, 1.0f);
    }
    done = true;
  });
  int pulls = 0;
  bool started = false;  // silence only until the first hand-over is taken
  std::string wrong;
  std::vector<float> out(2 * 64);
  while (!done) {
    m.mix(out.data(), 64, 22050);
    ++pulls;
    for (size_t i = 0; i < out.size(); i += 2) {
      const float left = out[i];
      if (!(left == 0.125f || left == 0.375f || (!started && left == 0.0f)) || out[i + 1] != 0.0f) {
        wrong = wrong.empty() ? "heard " + std::to_string(left) + ", " + std::to_string(out[i + 1]) : wrong;
      }
      started = started || left != 0.0f;
    }
  }
  game.join();
  EXPECT_EQ(wrong, "") << "over " << pulls << " pulls";
  // However the race went, the next pull plays the last list handed over: both voices.
  m.mix(out.data(), 64, 22050);
  EXPECT_EQ(out[0], 0.375f);
  EXPECT_EQ(out[126], 0.375f);
  EXPECT_EQ(out[1], 0.0f);
}

}  // namespace
