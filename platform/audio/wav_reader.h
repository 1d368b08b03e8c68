#pragma once
// Reading WAV files for sound clips: RIFF/WAVE with 16-bit PCM samples, any channel count
// (mixed down to mono) and any sample rate (resampled to the clips' rate).

#include <string>
#include <vector>

namespace eng {

struct DecodedSound {
  int sample_rate = 0;      // samples per second in the file
  int channels = 0;         // channels in the file
  std::vector<float> mono;  // the channels averaged, -1..1, at the file's rate
};

// Decodes a WAV file's bytes. Returns false and fills `error` for anything but 16-bit PCM
// RIFF/WAVE data. A data chunk longer than the file is cut at the file's end.
[[nodiscard]] bool decode_wav(const std::vector<unsigned char>& bytes, DecodedSound& out, std::string& error);

// Linear-interpolation resampling from `from_rate` to `to_rate` samples per second; the
// result lasts as long (rounded to whole samples).
std::vector<float> resample_linear(const std::vector<float>& samples, int from_rate, int to_rate);

}  // namespace eng
