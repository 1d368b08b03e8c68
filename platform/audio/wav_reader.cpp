/*
 * Turns WAV bytes into mono float samples and changes their rate. decode_wav walks the chunks in
 * file order, takes the layout from the format chunk and returns at the first data chunk, so the
 * format must come first. Its output is written only on success, its error only on failure.
 * resample_linear is independent of it and works on any mono samples.
 */
#include "platform/audio/wav_reader.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {
// WAV numbers are little-endian; widening each byte before the shift keeps a high top byte out of
// the sign bit of int.
uint32_t u32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool decode_wav(const std::vector<unsigned char>& bytes, DecodedSound& out, std::string& error) {
  const size_t n = bytes.size();
  const unsigned char* b = bytes.data();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool have_format = false;
  int channels = 0, rate = 0;
  size_t at = 12;
  // Needing a whole 8-byte chunk header keeps the reads in bounds and n - body from wrapping below
  // zero.
  while (at + 8 <= n) {
    const unsigned char* chunk = b + at;
    const size_t size = u32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = n - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) {
        error = "the format chunk is too short";
        return false;
      }
      const uint16_t format = u16(b + body);
      channels = u16(b + body + 2);
      rate = static_cast<int>(u32(b + body + 4));
      const uint16_t bits = u16(b + body + 14);
      // 0xFFFE: the extensible header, whose sub-format then starts with the PCM code 1.
      const bool pcm = format == 1 || (format == 0xFFFE && size >= 26 && available >= 26 && u16(b + body + 24) == 1);
      if (!pcm || bits != 16) {
        error = "only 16-bit PCM samples are read (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits)";
        return false;
      }
      // A rate above 2147483647 turns negative in the cast and is refused here as well; channels
      // of at least 1 keep the frame size below from being zero.
      if (channels < 1 || rate < 1) {
        error = "the format chunk gives " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return false;
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) {
        error = "the sample data comes before the format chunk";
        return false;
      }
      const size_t length = size < available ? size : available;
      const size_t frame = static_cast<size_t>(channels) * 2;
      // An incomplete last frame is dropped: 10 bytes of stereo, at 4 bytes a frame, give 2
      // frames.
      const size_t frames = length / frame;
      out.sample_rate = rate;
      out.channels = channels;
      out.mono.assign(frames, 0.0f);
      for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          const auto v = static_cast<int16_t>(u16(b + body + f * frame + static_cast<size_t>(c) * 2));
          // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just under 1.
          sum += static_cast<float>(v) / 32768.0f;
        }
        out.mono[f] = sum / static_cast<float>(channels);
      }
      return true;
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1);
  }
  error = have_format ? "no sample data chunk" : "no format chunk";
  return false;
}

std::vector<float> resample_linear(const std::vector<float>& samples, int from_rate, int to_rate) {
  if (from_rate == to_rate || samples.empty() || from_rate <= 0 || to_rate <= 0) return samples;
  const double ratio = static_cast<double>(from_rate) / static_cast<double>(to_rate);
  const auto count = static_cast<size_t>(std::llround(static_cast<double>(samples.size()) / ratio));
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i) {
    const double src = static_cast<double>(i) * ratio;
    const auto i0 = static_cast<size_t>(src);
    // Past the last sample there is no neighbour, so the last one is held. Doubling 100 samples
    // from 11025 to 22050 gives ratio 0.5 and 200 outputs; output 199 reads position 99.5, where
    // both neighbours are sample 99.
    const size_t i1 = i0 + 1 < samples.size() ? i0 + 1 : samples.size() - 1;
    const float t = static_cast<float>(src - static_cast<double>(i0));
    const float a = samples[i0 < samples.size() ? i0 : samples.size() - 1];
    out[i] = a + (samples[i1] - a) * t;
  }
  return out;
}

}  // namespace eng
