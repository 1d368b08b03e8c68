/*
 * Turns a clip name into samples. Five fixed names and the "tone:" form are synthesised; any other
 * name is read from a WAV file, resampled, and captioned from a text file beside it. The forms are
 * tried in that order, so a file that shares a built-in name is not reached. Each noise clip
 * starts its own generator from the same seed, which makes it repeat exactly.
 */
#include "platform/audio/sound_assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/audio/wav_reader.h"
#include "platform/engine/assets.h"
#include "platform/engine/class_builder.h"
#include "platform/engine/file_text.h"

namespace eng {

namespace {

constexpr float kRate = static_cast<float>(SoundClip::kSampleRate);
constexpr float kTwoPi = 6.2831853f;

// A fixed noise sequence (not the game's random source, which these clips must not disturb).
class Noise {
 public:
  // A linear congruential step that relies on unsigned wrap-around. The top 24 bits are used
  // because a float holds them exactly and the low bits of such a generator repeat soonest. The
  // result is at least -1 and below 1.
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

// Silent samples, rounded to a whole count: 0.25 s is 5512.5 samples and becomes 5513.
std::vector<float> samples_for(float seconds) {
  return std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate)));
}

std::shared_ptr<SoundClip> shot() {
  auto s = samples_for(0.25f);
  Noise noise;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The burst falls to 1/e every 40 ms, so by 0.25 s it is near silence and the end does not
    // click.
    s[i] = 0.8f * std::exp(-t / 0.04f) * noise.next();
  }
  return std::make_shared<SoundClip>("shot", std::move(s));
}

std::shared_ptr<SoundClip> explosion() {
  auto s = samples_for(1.5f);
  Noise noise;
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    low += 0.05f * (noise.next() - low);  // one-pole low-pass: a rumble rather than a hiss
    const float attack = std::min(1.0f, t / 0.01f);
    // The low-pass leaves only about a sixth of the noise's strength, hence the gain of 4; the
    // clamp catches peaks that this pushes past full scale.
    s[i] = std::clamp(4.0f * attack * std::exp(-t / 0.35f) * low, -1.0f, 1.0f);
  }
  return std::make_shared<SoundClip>("explosion", std::move(s));
}

std::shared_ptr<SoundClip> talk() {
  auto s = samples_for(1.5f);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Six syllables of 0.25 s, each with its own pitch, shaped by a half-sine envelope.
    const int syllable = static_cast<int>(t / 0.25f);
    const float in_syllable = std::fmod(t, 0.25f) / 0.25f;
    // The six syllables come out at 150, 240, 210, 180, 150 and 240 Hz.
    const float pitch = 150.0f + 30.0f * static_cast<float>((syllable * 7) % 4);
    // Phase is accumulated rather than computed from t, so a change of pitch does not make the
    // wave jump.
    phase += kTwoPi * pitch / kRate;
    const float envelope = std::sin(3.1415927f * in_syllable);
    const float voice = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase);
    // The three harmonics sum to at most 1.75, so the peak stays below 0.53.
    s[i] = 0.3f * envelope * voice;
  }
  return std::make_shared<SoundClip>("talk", std::move(s));
}

std::shared_ptr<SoundClip> click() {
  auto s = samples_for(0.03f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = 0.6f * std::exp(-t / 0.005f) * std::sin(kTwoPi * 2000.0f * t);
  }
  return std::make_shared<SoundClip>("click", std::move(s));
}

}  // namespace

std::shared_ptr<SoundClip> load_sound_clip(std::string_view name, std::string& error) {
  if (name == "beep") return make_tone_clip("beep", 1000.0f, 0.2f);
  if (name == "shot") return shot();
  if (name == "talk") return talk();
  if (name == "explosion") return explosion();
  if (name == "click") return click();
  constexpr std::string_view kTone = "tone:";
  if (name.substr(0, kTone.size()) == kTone) {
    const std::string_view rest = name.substr(kTone.size());
    const size_t colon = rest.find(':');
    std::optional<float> freq, seconds;
    // Without a second colon both values stay empty and the check below rejects the name;
    // "tone:440:0.5" gives 440 and 0.5.
    if (colon != std::string_view::npos) {
      freq = parse_float_arg(rest.substr(0, colon));
      seconds = parse_float_arg(rest.substr(colon + 1));
    }
    // At half the sample rate and above, samples can no longer carry the pitch and it would fold
    // down to a lower one.
    if (!freq || !seconds || *freq <= 0 || *freq >= kRate / 2 || *seconds <= 0 || *seconds > 60) {
      error = std::string("\"").append(name).append(
          "\": a tone is named tone:FREQ:SECONDS (hertz above 0 and below 11025, seconds above 0 and at most 60)");
      return nullptr;
    }
    return make_tone_clip(std::string(name), *freq, *seconds);
  }
  if (!usable_asset_name(name, "clip", error)) return nullptr;
  const std::filesystem::path path =
      AssetLibrary::content_file(std::filesystem::path("assets") / "sounds" / (std::string(name) + ".wav"));
  std::vector<unsigned char> bytes;
  if (!read_whole_file(path, bytes)) {
    error = "no clip named \"" + std::string(name) + "\" (no file " + path.string() + ")";
    return nullptr;
  }
  DecodedSound sound;
  std::string why;
  if (!decode_wav(bytes, sound, why)) {
    error = path.string() + ": " + why;
    return nullptr;
  }
  // Brought to the common rate because SoundClip::length() divides by it whatever the file's own
  // rate was.
  auto clip = std::make_shared<SoundClip>(std::string(name),
                                          resample_linear(sound.mono, sound.sample_rate, SoundClip::kSampleRate));
  // A spoken line's words stand beside its sound; only the surrounding blanks are dropped.
  std::filesystem::path words_path = path;
  words_path.replace_extension(".txt");
  // A missing text file is no error: the clip simply has no caption and counts as an effect.
  if (std::string words; std::filesystem::exists(words_path) && read_whole_file(words_path, words)) {
    const size_t first = words.find_first_not_of(" \t\r\n");
    // A file of blanks alone sets no caption either, so the clip stays out of the voice group.
    if (first != std::string::npos)
      clip->set_caption(words.substr(first, words.find_last_not_of(" \t\r\n") - first + 1));
  }
  return clip;
}

}  // namespace eng
