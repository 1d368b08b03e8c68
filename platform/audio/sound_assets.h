#pragma once
// How sound clips are made from their names (scene files name them so):
//   "beep"       0.2 s, a 1 kHz tone (the bomb's countdown beep)
//   "shot"       0.25 s, a sharp noise burst
//   "talk"       1.5 s, a murmur of voice-like syllables
//   "explosion"  1.5 s, a deep rumble of noise dying away
//   "click"      0.03 s, a short tick (buttons)
//   "tone:FREQ:SECONDS"  a tone of FREQ hertz (above 0, below 11025, half the sample rate) for
//                SECONDS (above 0, at most 60; rounded to whole samples), e.g. "tone:440:0.5"
//   any other NAME: the file CONTENT/assets/sounds/NAME.wav (16-bit PCM, see wav_reader.h);
//                a spoken line has its words in NAME.txt beside it (UTF-8), which become the
//                clip's caption.
// The generated clips are the same on every run. A name that cannot be made gives nullptr and
// an error line naming what was wrong, so checking a scene reports it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/sound_clip.h"

namespace eng {

[[nodiscard]] std::shared_ptr<SoundClip> load_sound_clip(std::string_view name, std::string& error);

}  // namespace eng
