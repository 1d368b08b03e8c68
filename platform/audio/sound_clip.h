#pragma once
// A sound clip: mono samples in -1..1 at 22050 samples per second, with its name and length.
// Clips are shared assets; sources play them. A spoken line also carries its words (the
// caption shown while it is heard) and is mixed in the voice group; any other clip is an
// effect.

#include <memory>
#include <string>
#include <vector>

namespace eng {

class SoundClip {
 public:
  static constexpr const char* kAssetKind = "clip";
  static constexpr int kSampleRate = 22050;  // samples per second

  SoundClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t sample_count() const { return samples_.size(); }
  // Seconds: samples / 22050.
  float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(kSampleRate); }

  // The words of a spoken line, as shown on screen ("Officer: Attention, ..."); empty for an
  // effect.
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }
  bool is_spoken() const { return !caption_.empty(); }

 private:
  std::string name_;
  std::vector<float> samples_;
  std::string caption_;
};

// A sine tone of `frequency` hertz lasting `seconds` (rounded to whole samples), amplitude
// 0.5, with 5 ms fades at both ends so it starts and stops without a click.
std::shared_ptr<SoundClip> make_tone_clip(std::string name, float frequency, float seconds);

}  // namespace eng
