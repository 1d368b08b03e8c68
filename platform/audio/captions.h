#pragma once
// Captions: the words of every spoken line while it is heard. A line is captioned from the
// moment it starts until its clip ends (so for the line's length, held still while game time
// stands still) when the listener is within the source's range; a line out of earshot is not.
// Captions are on unless the player turns them off. install_audio() makes this service; what
// draws the captions asks it for the lines heard each frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/hearing.h"

namespace eng {

class AudioSystem;

// A spoken line being heard.
struct HeardLine {
  uint64_t playback = 0;    // the playback's number (Voice::id), newer lines higher
  std::string words;        // the clip's caption
  double seconds_left = 0;  // of game time until the line ends (at its pitch)
};

class Captions {
 public:
  // Whether captions are shown (default on): the player's choice.
  bool shown() const { return shown_; }
  void set_shown(bool on) { shown_ = on; }

  // The spoken lines `audio` plays now that `listener` hears (every one without a listener),
  // oldest first; none while captions are off. A looping line is heard until it stops. Lines
  // that end within `ahead` seconds of game time are left out: a frame's captions are drawn
  // after its playback has moved on by the frame's time.
  std::vector<HeardLine> heard(const AudioSystem& audio, const Listener* listener, double ahead = 0) const;

 private:
  bool shown_ = true;
};

}  // namespace eng
