// Sound clips: the generated clips, tone names, WAV files and what is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_module.h"
#include "platform/audio/sound_assets.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/wav_reader.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"

namespace {

using eng::SoundClip;

// Registers the audio module before a test asks for a clip. The asset library is reached through a
// global function, not through the engine member, so a content directory set by one test must be
// put back for the next.
class Clips : public ::testing::Test {
 protected:
  Clips() { eng::register_audio_module(); }
  // Looks a clip up by name, whether generated or read from a sound file. The tests below take a
  // null result with a text in error as the sign of failure.
  std::shared_ptr<SoundClip> get(const std::string& name, std::string& error) {
    return eng::assets().get<SoundClip>(name, error);
  }
  eng::Engine engine;
};

// The largest distance from zero, of either sign. A clip without samples gives 0 and so fails the
// audibility check.
float peak(const SoundClip& c) {
  float p = 0;
  for (float s : c.samples()) p = std::max(p, std::abs(s));
  return p;
}

TEST_F(Clips, GeneratedClipsHaveTheirLengthsAndAreAudible) {
  struct Case {
    const char* name;
    float seconds;
  };
  // A tone's name carries its frequency in hertz and its length in seconds, so "tone:440:0.5" must
  // last half a second.
  const Case cases[] = {{"beep", 0.2f},   {"shot", 0.25f},        {"talk", 1.5f},        {"explosion", 1.5f},
                        {"click", 0.03f}, {"tone:440:0.5", 0.5f}, {"tone:8000:2", 2.0f}, {"tone:100.5:0.01", 0.01f}};
  for (const Case& c : cases) {
    std::string error;
    auto clip = get(c.name, error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_EQ(clip->name(), c.name);
    // A length need not be a whole number of samples, so one sample's duration is allowed as
    // error.
    EXPECT_NEAR(clip->length(), c.seconds, 1.0f / SoundClip::kSampleRate) << c.name << " to the nearest sample";
    EXPECT_GT(peak(*clip), 0.05f) << c.name << " is not silent";
    EXPECT_LE(peak(*clip), 1.0f) << c.name << " stays in -1..1";
  }
  std::string error;
  auto again = get("explosion", error);
  // Loads past the library's cache, which is why the pointer must differ while the samples agree.
  // Any randomness in the explosion therefore has to repeat from one generation to the next.
  auto fresh = eng::load_sound_clip("explosion", error);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, again);
  EXPECT_EQ(fresh->samples(), again->samples()) << "made afresh, the same samples";
}

TEST_F(Clips, BadToneNamesAndMissingFilesAreErrors) {
  // Covers a missing length, frequencies and lengths of zero or less, text in place of numbers,
  // unknown names and a path leading upwards. The upper limits show as well: 8000 Hz is accepted
  // above while 11025 Hz is refused here, and so is a length of 61 seconds.
  const char* bad[] = {"tone:440",     "tone:0:1",    "tone:-5:1", "tone:440:0",   "tone:20000:1",
                       "tone:11025:1", "tone:440:61", "tone:a:b",  "nothing_here", "../escape"};
  for (const char* name : bad) {
    // A new string for each name, so a message left by an earlier failure cannot satisfy the
    // check.
    std::string error;
    EXPECT_EQ(get(name, error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

// A 16-bit PCM WAV file's bytes.
std::vector<unsigned char> wav(int channels, int rate, const std::vector<int16_t>& interleaved, int bits = 16,
                               bool with_data = true) {
  std::vector<unsigned char> b;
  // WAV numbers are stored lowest byte first: 22050 is 0x5622 and becomes 22 56 00 00.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  // Keeps the low 16 bits only, which lets negative samples go through as their two's complement
  // pattern.
  auto put16 = [&](uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  };
  // Writes exactly four characters, without the string's terminating zero.
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
  };
  // Two bytes per sample whatever bits says, so a test can declare another sample width and change
  // nothing but the header.
  const auto data_bytes = static_cast<uint32_t>(interleaved.size() * 2);
  tag("RIFF");
  put32(36 + data_bytes);
  tag("WAVE");
  tag("LIST");  // a chunk the reader must step over (odd size, padded)
  put32(3);
  // The fourth byte is padding that the size of 3 leaves out. A reader that skipped just three
  // bytes would take the zero for the start of the next tag and miss "fmt ".
  for (char c : {'a', 'b', 'c', '\0'}) b.push_back(static_cast<unsigned char>(c));
  tag("fmt ");
  put32(16);
  // Format code 1 means uncompressed PCM.
  put16(1);
  put16(static_cast<uint32_t>(channels));
  put32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
  put32(static_cast<uint32_t>(rate * channels * bits / 8));
  put16(static_cast<uint32_t>(channels * bits / 8));
  put16(static_cast<uint32_t>(bits));
  // Without data the file ends after a complete format chunk, so the reader gets as far as looking
  // for samples.
  if (with_data) {
    tag("data");
    put32(data_bytes);
    for (int16_t s : interleaved) put16(static_cast<uint16_t>(s));
  }
  return b;
}

TEST(WavReader, MonoAndStereoSixteenBitFiles) {
  eng::DecodedSound out;
  std::string error;
  // Samples are scaled by 1/32768: 16384 becomes 0.5 and -32768 exactly -1, while 32767 stays just
  // under 1.
  ASSERT_TRUE(eng::decode_wav(wav(1, 22050, {0, 16384, -32768, 32767}), out, error)) << error;
  EXPECT_EQ(out.sample_rate, 22050);
  EXPECT_EQ(out.channels, 1);
  ASSERT_EQ(out.mono.size(), 4u);
  EXPECT_FLOAT_EQ(out.mono[1], 0.5f);
  EXPECT_FLOAT_EQ(out.mono[2], -1.0f);

  // Decodes into the same result object, so the four earlier samples must be replaced, not added
  // to. The frames average to (0.5 + 0)/2 = 0.25 and (-0.5 - 0.5)/2 = -0.5.
  ASSERT_TRUE(eng::decode_wav(wav(2, 44100, {16384, 0, -16384, -16384}), out, error)) << error;
  EXPECT_EQ(out.channels, 2);
  ASSERT_EQ(out.mono.size(), 2u) << "two frames of two channels";
  EXPECT_FLOAT_EQ(out.mono[0], 0.25f) << "channels are averaged";
  EXPECT_FLOAT_EQ(out.mono[1], -0.5f);

  auto truncated = wav(1, 22050, {1000, 2000, 3000, 4000});
  // Takes 3 of the 8 data bytes while the header still promises 8. The 5 left hold two whole
  // samples and half of a third, which is dropped.
  truncated.resize(truncated.size() - 3);
  ASSERT_TRUE(eng::decode_wav(truncated, out, error)) << error;
  EXPECT_EQ(out.mono.size(), 2u) << "cut at the file's end, whole samples only";
}

TEST(WavReader, AnythingButSixteenBitPcmIsRefused) {
  struct Case {
    std::vector<unsigned char> bytes;
    const char* mentions;
  };
  std::vector<unsigned char> not_riff = wav(1, 22050, {0});
  not_riff[0] = 'X';
  std::vector<unsigned char> float_format = wav(1, 22050, {0, 0});
  // The last 8 are the format chunk's tag and size, so this is byte 32, the low byte of the format
  // code. The high byte is already 0, which makes the code 3.
  float_format[12 + 12 + 8] = 3;  // after RIFF header (12) and the LIST chunk (12): format code
  // Each input must fail for its own reason, so the message is checked and not just the refusal.
  // The third differs from a good file only in its declared bits, and the last declares zero
  // channels.
  const Case cases[] = {{{}, "RIFF"},
                        {not_riff, "RIFF"},
                        {wav(1, 22050, {0, 0}, 8), "16-bit"},
                        {float_format, "format 3"},
                        {wav(1, 22050, {}, 16, false), "no sample data"},
                        {wav(0, 22050, {0}), "channels"}};
  for (const Case& c : cases) {
    eng::DecodedSound out;
    std::string error;
    EXPECT_FALSE(eng::decode_wav(c.bytes, out, error)) << c.mentions;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(WavReader, ResamplingKeepsTheDurationAndInterpolates) {
  const std::vector<float> ramp = {0.0f, 1.0f, 2.0f, 3.0f};
  // Output i is read at input position i · 11025/22050: output 1 falls at 0.5, between 0 and 1,
  // and output 6 exactly on the last input, 3. Twice as many samples at twice the rate keep the
  // duration.
  const auto up = eng::resample_linear(ramp, 11025, 22050);
  ASSERT_EQ(up.size(), 8u);
  EXPECT_FLOAT_EQ(up[1], 0.5f);
  EXPECT_FLOAT_EQ(up[6], 3.0f);
  // Half the rate gives half the samples, and a constant signal must come through at its own
  // level.
  const auto down = eng::resample_linear(std::vector<float>(44100, 0.25f), 44100, 22050);
  EXPECT_EQ(down.size(), 22050u);
  EXPECT_FLOAT_EQ(down[100], 0.25f);
}

TEST_F(Clips, WavFilesBecomeClipsAtTheClipRate) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("pb_audio_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "assets" / "sounds");
  // The content directory is static and outlives this test, so the old one is kept to be put back
  // at the end.
  const auto previous = eng::AssetLibrary::content_dir();
  eng::AssetLibrary::set_content_dir(dir);
  // 44100 interleaved values are 22050 frames, half a second at 44100 Hz. Each is 8192/32768 =
  // 0.25, and averaging equal channels leaves that level.
  std::vector<int16_t> half_second(2 * 22050, 8192);  // stereo, 44100 Hz, 0.5 s
  const auto bytes = wav(2, 44100, half_second);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the library reads it.
  std::ofstream(dir / "assets" / "sounds" / "voice_l1.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Has the RIFF and WAVE marks in their places but no usable chunks after them, so it fails later
  // than a file of some other kind would.
  std::ofstream(dir / "assets" / "sounds" / "bad.wav") << "RIFF....WAVEjunk";

  std::string error;
  auto clip = get("voice_l1", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FLOAT_EQ(clip->samples()[10], 0.25f);
  EXPECT_EQ(get("bad", error), nullptr);
  EXPECT_NE(error.find("bad.wav"), std::string::npos) << error;
  EXPECT_FALSE(clip->is_spoken()) << "a sound without words beside it is an effect";

  // A spoken line: its words stand beside it; a file of blanks gives no caption.
  const auto sounds = dir / "assets" / "sounds";
  // Both get the same samples, so only the text files beside them can make the difference between
  // spoken and not.
  for (const char* name : {"voice_go", "voice_blank"})
    std::ofstream(sounds / (std::string(name) + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The line break and blanks before the words and the CR LF after them must be trimmed, while the
  // spaces between the words stay.
  std::ofstream(sounds / "voice_go.txt") << "\n  Squad: Go, go, go!\r\n";
  std::ofstream(sounds / "voice_blank.txt") << " \n\t\n";
  auto go = get("voice_go", error);
  ASSERT_TRUE(go) << error;
  EXPECT_EQ(go->caption(), "Squad: Go, go, go!");
  EXPECT_TRUE(go->is_spoken());
  auto blank = get("voice_blank", error);
  ASSERT_TRUE(blank) << error;
  EXPECT_FALSE(blank->is_spoken());

  // The library is pointed away from the directory before that directory is deleted.
  eng::AssetLibrary::set_content_dir(previous);
  std::filesystem::remove_all(dir);
}

}  // namespace
